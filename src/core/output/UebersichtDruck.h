#pragma once

#include "output/Drucklayout.h"
#include "output/Uebersicht.h"

#include <QByteArray>
#include <QDateTime>

#include <QSize>

#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;

namespace UebersichtDruck {

/** The file in the school folder that keeps the print settings. */
inline const QString DateiName = QStringLiteral("Druckeinstellungen.ini");

/** Sets page size (A4), orientation and margins of the device from the layout. */
void RichteSeiteEin(QPagedPaintDevice& geraet, const tDrucklayout& layout);

/**
 * Prints the overview onto the device (already set up with RichteSeiteEin): title, date and time at the
 * top, the table with the header row repeated on every page, "Seite n von m" at the bottom.
 * False when the device cannot be painted on.
 */
bool Drucke(QPagedPaintDevice& geraet, const tUebersicht& u, const tDrucklayout& layout, const QDateTime& jetzt);

/**
 * The overview laid out on the pages of a device (set up with RichteSeiteEin) once, as Drucke lays it out;
 * each page can then be drawn alone, as often as wanted: the print preview draws the page it shows
 * instead of all of them before the first.
 */
class tDruckseiten {
public:
    tDruckseiten(QPagedPaintDevice& geraet, tUebersicht u, const tDrucklayout& layout, const QDateTime& jetzt);
    ~tDruckseiten();
    tDruckseiten(const tDruckseiten&) = delete;
    tDruckseiten& operator=(const tDruckseiten&) = delete;

    /** The pages the layout prints (its first to its last page). */
    int Seitenzahl() const;
    /** A page's size in the device's pixels. */
    QSize Seitengroesse() const;
    /** Draws page `n` (1 … Seitenzahl) with a painter whose unit is the device's pixel (scaled to its target). */
    void ZeichneSeite(QPainter& maler, int n);

private:
    struct tDaten;
    std::unique_ptr<tDaten> d;
};

/** The overview as a PDF document with the given title, author and creator. */
std::optional<QByteArray> AlsPdf(const tUebersicht& u, const tDrucklayout& layout, const QString& titel, const QString& autor, const QDateTime& jetzt,
                                 QString& fehler);

/**
 * The overview as a PDF document written into `ziel` (a file being saved), page by page, with its
 * document information: by the program's own PDF writer, laid out as Drucke lays it out; a text with a
 * character its font lacks leaves the whole document to Qt's PDF engine (which falls back to other fonts).
 * False with `fehler` set when the device refuses.
 */
bool SchreibePdf(QIODevice& ziel, const tUebersicht& u, const tDrucklayout& layout, const QString& titel, const QString& autor,
                 const QDateTime& jetzt, QString& fehler);

/** The layout stored in an INI file (section "Druckeinstellungen"); defaults for missing keys. */
tDrucklayout LadeLayout(const QString& datei);
bool SpeichereLayout(const tDrucklayout& layout, const QString& datei);

} // namespace UebersichtDruck
