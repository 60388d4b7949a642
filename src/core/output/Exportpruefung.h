#pragma once

#include "output/Formulardaten.h"

#include <QDate>

#include <functional>

/** The salary office's rules for a row before it becomes a change notification. */
namespace Exportpruefung {

/** A date in the German short form (d.M.yyyy, also with a two-digit year); nothing when it is none. */
std::optional<QDate> LiesDatum(const QString& text);

/** Whether the check asks if the row's PDF file is open in another program (only the export itself can know). */
enum class tSperrpruefung { Mit, Ohne };

/**
 * Checks the form data of a row; empty when it may be exported, else the message ("Fehler: ...") of the
 * first rule it breaks. Month lines with zero hours are marked not valid on the way.
 */
QString PruefeKollegendaten(
    tKolMAZOFDaten& daten, const tZOFParameter& parameter, const std::function<QDate()>& heute = [] { return QDate::currentDate(); },
    tSperrpruefung sperre = tSperrpruefung::Mit);

/**
 * Whether the row's PDF file can be written where its name puts it: the folder exists and takes files,
 * the name fits the file system. Empty, or the message ("Fehler: ...") the export would end with.
 */
QString PruefeAblage(const QString& datei);

} // namespace Exportpruefung
