/*
 * Lists the exported change notifications of a register and draws the list as a landscape PDF with
 * a heading, a table, totals and signature lines. Eintraege collects the data from the register's
 * rows, and Dateiname forms the file name from the period and the date. Schreibe draws a finished
 * tListe into memory, with one running position `y` for everything on the page, and hands the
 * bytes over for saving only at the end.
 */
#include "output/Begleitliste.h"

#include "basis/ZahlRoutinen.h"
#include "platform/Dateirechte.h"
#include "register/Pruefergebnis.h"
#include "register/RegisterModell.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace Begleitliste {

namespace {

/** "26/03" as "2603". */
QString Kurz(const QString& monat)
{
    // The slash must go because it would separate folders in a file name.
    return QString(monat).remove(QLatin1Char('/'));
}

} // namespace

// The first and last month of the period form the name, so "26/03" to "26/08" starts it with
// "Begleitliste_2603-2608_". The date follows with the year first, which lets names of the same
// period sort by time.
QString Dateiname(const tMonate& zeitraum, const QDate& datum)
{
    return QStringLiteral("Begleitliste_") + Kurz(zeitraum.front()) + QLatin1Char('-') + Kurz(zeitraum.back()) + QLatin1Char('_') +
           datum.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
}

// One entry per exported row, in the order of `zeilen`; other rows are skipped. `monate` must name
// a month for each of the register's month columns, as it is read by column number minus 1.
std::vector<tEintrag> Eintraege(const RegisterModell& modell, const QList<int>& zeilen, const tMonate& monate)
{
    std::vector<tEintrag> eintraege;
    const tSpalten& s = modell.Spalten();
    for (const int z : zeilen) {
        const tPruefergebnis hinweis = tPruefergebnis::AusHinweis(s.HW_S() >= 0 ? modell.Zelle(s.HW_S(), z) : QString());
        if (!hinweis.IstExportiert())
            continue;
        tEintrag e;
        e.Nachname = modell.Zelle(s.NN_S(), z).trimmed();
        e.Vorname = modell.Zelle(s.VN_S(), z).trimmed();
        e.Personalnummer = modell.GibZOFNrundBV(z).ZOFNr;
        // The order decides: a row that is LAA stays so even when its AAC box is ticked, and "SdU"
        // is what remains.
        e.Art = modell.GibLAA(z)                                     ? QStringLiteral("LAA")
                : s.AC_S() >= 0 && modell.IstAngekreuzt(s.AC_S(), z) ? QStringLiteral("AAC")
                                                                     : QStringLiteral("SdU");
        // The first month with hours goes to `erster`, and each later one overwrites `letzter`.
        // Hours in "26/03", "26/04" and "26/06" give "26/03 – 26/06", so a gap does not show; a
        // single month stands alone.
        QString erster, letzter;
        for (int i = 1; i <= Spaltenrollen::Monatszahl; ++i) {
            const int spalte = modell.GMS(i);
            // The box in row 0 selects the whole month; a month without such a box counts as
            // selected.
            const bool gewaehlt = !modell.HatKaestchen(spalte, 0) || modell.IstAngekreuzt(spalte, 0);
            const QString stunden = modell.Zelle(spalte, z).trimmed();
            if (!gewaehlt || stunden.isEmpty() || ZahlRoutinen::LiesZahl(stunden) == 0)
                continue;
            e.Stunden += ZahlRoutinen::LiesZahl(stunden);
            (erster.isEmpty() ? erster : letzter) = monate[static_cast<size_t>(i - 1)];
        }
        e.Monate = letzter.isEmpty() || letzter == erster ? erster : erster + QStringLiteral(" – ") + letzter;
        e.Datei = hinweis.Text;
        eintraege.push_back(std::move(e));
    }
    return eintraege;
}

// Returns false with a text in `fehler` when drawing or saving fails. A failure to draw ends the
// function before `pfad` is touched.
bool Schreibe(const tListe& liste, const QString& pfad, QString& fehler)
{
    // Text is drawn with the fonts of the graphical side of Qt, also without a screen (offscreen).
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        fehler = QStringLiteral("ohne grafische Umgebung kann kein Text gezeichnet werden");
        return false;
    }
    QByteArray pdf;
    {
        // Painter, writer and buffer live only in this block, so all of them are finished before
        // `pdf` is saved. The painter is declared last and therefore goes first, while the writer
        // it draws on still exists.
        QBuffer puffer(&pdf);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter schreiber(&puffer);
        schreiber.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        schreiber.setResolution(300);
        schreiber.setTitle(QStringLiteral("Begleitliste ") + liste.Zeitraum.front() + QStringLiteral(" – ") + liste.Zeitraum.back());
        schreiber.setCreator(QStringLiteral("ZANTOR"));
        QPainter maler;
        if (!maler.begin(&schreiber)) {
            fehler = QStringLiteral("Die Begleitliste kann nicht gezeichnet werden.");
            return false;
        }
        // The area inside the margins in dots of the PDF. It depends on layout and resolution, so
        // both must be set before it is measured.
        const QRectF seite = QRectF(QPointF(0, 0), QSizeF(schreiber.width(), schreiber.height()));
        QFont schrift(QStringLiteral("Liberation Sans"));
        schrift.setPointSizeF(10);
        QFont fett = schrift;
        fett.setBold(true);
        QFont gross = fett;
        gross.setPointSizeF(14);
        maler.setFont(schrift);
        const QLocale deutsch(QLocale::German);
        double y = 0;
        const auto zeile = [&](const QString& text, const QFont& f) {
            maler.setFont(f);
            // The metrics are taken for the writer, not for the screen; otherwise the heights
            // would not fit the 300 dots per inch.
            const QFontMetricsF m(f, &schreiber);
            // drawText with a point expects the baseline, so the ascent is added to keep `y` at
            // the upper edge of the line.
            maler.drawText(QPointF(0, y + m.ascent()), text);
            y += m.height() * 1.2;
        };
        const tZOFParameter& p = liste.Schule;
        zeile(QStringLiteral("Begleitliste zu den Änderungsmitteilungen (Mehrarbeit)"), gross);
        // "~" separates the lines of the office's name; empty parts take up no line.
        for (const QString& teil : QString(p.Dienststelle).split(QLatin1Char('~'), Qt::SkipEmptyParts))
            zeile(teil, schrift);
        if (!p.Schulnummer.isEmpty())
            zeile(QStringLiteral("Schulnummer: ") + p.Schulnummer, schrift);
        if (!p.Aktenzeichen.isEmpty())
            zeile(QStringLiteral("Aktenzeichen: ") + p.Aktenzeichen, schrift);
        if (!p.Bearbeiter.isEmpty())
            zeile(QStringLiteral("Bearbeiter: ") + p.Bearbeiter + (p.Telefon.isEmpty() ? QString() : QStringLiteral(", Telefon ") + p.Telefon),
                  schrift);
        zeile(QStringLiteral("Abrechnungszeitraum: ") + liste.Zeitraum.front() + QStringLiteral(" – ") + liste.Zeitraum.back() +
                  QStringLiteral("    Datum: ") + liste.Datum.toString(QStringLiteral("dd.MM.yyyy")),
              schrift);
        y += QFontMetricsF(schrift, &schreiber).height();

        // The table: the columns share the width as their contents do, a row per notification.
        const QStringList kopf = {QStringLiteral("Nr."), QStringLiteral("Name"),   QStringLiteral("Vorname"), QStringLiteral("Personalnummer"),
                                  QStringLiteral("Art"), QStringLiteral("Monate"), QStringLiteral("Stunden"), QStringLiteral("Datei")};
        // Shares of the page width, one for each column of `kopf`, adding up to 1. A new column
        // needs a share here, and the others must give way for it.
        const std::vector<double> anteile = {0.04, 0.14, 0.12, 0.13, 0.05, 0.11, 0.07, 0.34};
        const QFontMetricsF m(schrift, &schreiber);
        const double hoehe = m.height() * 1.3;
        const auto tabellenzeile = [&](const QStringList& felder, const QFont& f) {
            // The break comes before the row is drawn, so no row is split between pages. The
            // column titles are not repeated on the new page.
            if (y + hoehe > seite.height()) {
                schreiber.newPage();
                y = 0;
            }
            maler.setFont(f);
            double x = 0;
            for (int i = 0; i < felder.size(); ++i) {
                const double breite = anteile[size_t(i)] * seite.width();
                // The width of one average character stays free at the right so that neighbouring
                // columns do not touch.
                const QRectF feld(x, y, breite - m.averageCharWidth(), hoehe);
                // Columns 0 and 6, the number and the hours, are right-aligned so that their
                // digits stand under one another.
                const Qt::Alignment ausrichtung = (i == 0 || i == 6 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
                // Text that is too long loses its middle, so both the beginning and the ending of
                // a file name stay readable.
                maler.drawText(feld, static_cast<int>(ausrichtung),
                               QFontMetricsF(f, &schreiber).elidedText(felder.at(i), Qt::ElideMiddle, feld.width()));
                x += breite;
            }
            y += hoehe;
            maler.drawLine(QPointF(0, y), QPointF(seite.width(), y));
        };
        tabellenzeile(kopf, fett);
        // The exact hours are added, not the ones rounded to one decimal in the rows. After the
        // loop `nummer` holds the number of entries for the line of totals.
        double summe = 0;
        int nummer = 0;
        for (const tEintrag& e : liste.Eintraege) {
            summe += e.Stunden;
            tabellenzeile(
                {QString::number(++nummer), e.Nachname, e.Vorname, e.Personalnummer, e.Art, e.Monate, deutsch.toString(e.Stunden, 'f', 1), e.Datei},
                schrift);
        }
        y += hoehe / 2;
        zeile(QStringLiteral("Anzahl der Änderungsmitteilungen: %1    Stunden insgesamt: %2").arg(nummer).arg(deutsch.toString(summe, 'f', 1)), fett);

        // The signature lines of the settings.
        y += 3 * hoehe;
        // Lines and captions need the space of up to three rows. If that is not left, both
        // signatures move to a new page together, again with room above them.
        if (y + 3 * hoehe > seite.height()) {
            schreiber.newPage();
            y = 3 * hoehe;
        }
        const double breite = seite.width() * 0.4;
        // Two lines of 40 % of the width, starting at 0 and at 55 %, which leaves a gap of 15 %
        // between them.
        for (const auto& [x, text] : {std::pair{0.0, p.SachlichRichtig}, std::pair{seite.width() * 0.55, p.Unterschrift}}) {
            maler.drawLine(QPointF(x, y), QPointF(x + breite, y));
            maler.setFont(schrift);
            maler.drawText(QRectF(x, y + m.height() * 0.2, breite, m.height() * 1.2), Qt::AlignLeft | Qt::AlignTop, text);
        }
        // Completes the document in the buffer; until then `pdf` may be unfinished.
        maler.end();
    }
    // The outcome of saving is the outcome of the whole function, and its error text goes to the
    // caller through `fehler`.
    return Dateirechte::SpeichereErsetzend(pfad, pdf, fehler);
}

} // namespace Begleitliste
