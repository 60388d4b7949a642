#pragma once

#include "output/PdfSchreiber.h"
#include "output/Seitenziel.h"

#include <QPageLayout>

#include <memory>

namespace UebersichtDruck {

/**
 * The program's own PDF writer as the overview's target: each page a page of `pdf` of the layout's size,
 * the device's pixels (at `dpi`) mapped onto the page's points, the texts in the writer's fonts of `w`.
 */
std::unique_ptr<tZiel> PdfZiel(PdfSchreiber& pdf, tWerkzeug& w, const QPageLayout& seite, int dpi);

} // namespace UebersichtDruck
