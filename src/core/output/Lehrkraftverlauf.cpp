/*
 * Collects one teacher's rows from the archived registers and the one in use into a list of
 * periods, and turns that list into text. `Verlauf` calls `Sammle` once per readable register;
 * each call appends periods and adds to the same sums per school year, and a final sort puts the
 * periods in order of time. `AlsText` only reads the finished result.
 */
#include "output/Lehrkraftverlauf.h"

#include "basis/ZahlRoutinen.h"
#include "output/Formulardaten.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"
#include "register/Zeitraumarchiv.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace Lehrkraftverlauf {

namespace {

QString OhneLeer(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// Appends a period for each row whose number matches, so a teacher with two rows in one register
// gets two periods. `nummer` must already be without blanks, since only the cell is stripped here.
void Sammle(const RegisterModell& modell, const QString& archiv, const QString& pdfOrdner, const QString& nummer, tVerlauf& verlauf)
{
    const tSpalten s = modell.SpaltenNachTiteln();
    if (s.LN_S() < 0)
        return;
    const tMonate monate = modell.BestimmeMonate();
    for (int z = 1; z < modell.Zeilenzahl(); ++z) {
        if (OhneLeer(modell.Zelle(s.LN_S(), z)) != nummer)
            continue;
        tPeriode p;
        p.Archiv = archiv;
        p.Monate = monate;
        p.Nachname = modell.Zelle(s.NN_S(), z);
        p.Vorname = modell.Zelle(s.VN_S(), z);
        p.Schluessel = modell.Zelle(s.VS_S(), z);
        p.Status = modell.Zelle(s.ST_S(), z);
        // A box is saved as "Y"/"N" in a file just read, as a check state in the register in use.
        const auto angekreuzt = [&](int spalte) {
            return spalte >= 0 && (modell.IstAngekreuzt(spalte, z) || modell.Zelle(spalte, z) == QStringLiteral("Y"));
        };
        // SdU wins when both boxes are ticked.
        p.Art = angekreuzt(s.UV_S()) ? QStringLiteral("SdU") : angekreuzt(s.AC_S()) ? QStringLiteral("AAC") : QString();
        for (int i = 1; i <= Spaltenrollen::Monatszahl; ++i) {
            const size_t k = static_cast<size_t>(i - 1);
            p.Stunden[k] = modell.Zelle(Spaltenrollen::GMS(s, i), z);
            p.Merkmale[k] = modell.Zelle(Spaltenrollen::GMS(s, i) + 1, z);
            // `Summe` takes the hours of each month. The school-year sums leave out zero hours, so
            // that no empty year appears, and months whose name gives no school year.
            const double stunden = ZahlRoutinen::LiesZahl(p.Stunden[k]);
            p.Summe += stunden;
            if (stunden != 0 && !Schuljahr(monate[k]).isEmpty())
                verlauf.JeSchuljahr[Schuljahr(monate[k])] += stunden;
        }
        p.Hinweis = s.HW_S() >= 0 ? modell.Zelle(s.HW_S(), z) : QString();
        // The time stays invalid when the hint names no file or the file is no longer there.
        if (const QString pdf = Formulardaten::PDFDateiAusHinweis(p.Hinweis, pdfOrdner); !pdf.isEmpty() && QFileInfo(pdf).isFile())
            p.Exportiert = QFileInfo(pdf).lastModified();
        verlauf.Perioden.push_back(std::move(p));
    }
}

/** "26/03" as a number that sorts by time. */
int Zeitwert(const QString& monat)
{
    // "26/03" gives 26 * 100 + 3 = 2603. Texts of another length give 0 and sort first.
    return monat.size() == 5 ? monat.left(2).toInt() * 100 + monat.mid(3, 2).toInt() : 0;
}

} // namespace

QString Schuljahr(const QString& monat)
{
    if (monat.size() != 5 || monat.at(2) != QLatin1Char('/'))
        return QString();
    bool okJ = false, okM = false;
    const int jahr = 2000 + monat.left(2).toInt(&okJ);
    const int m = monat.mid(3, 2).toInt(&okM);
    if (!okJ || !okM || m < 1 || m > 12)
        return QString();
    // The year begins in August: 26/08 starts in 2026 and gives "2026/27", while 26/07 still
    // belongs to 2025 and gives "2025/26".
    const int beginn = m >= 8 ? jahr : jahr - 1;
    return QString::number(beginn) + QLatin1Char('/') + QString::number((beginn + 1) % 100).rightJustified(2, QLatin1Char('0'));
}

tVerlauf Verlauf(const RegisterModell& laufend, const QString& registerdatei, const QString& schluessel, const QString& pdfOrdner,
                 const QString& personalnummer)
{
    tVerlauf verlauf;
    const QString nummer = OhneLeer(personalnummer);
    if (nummer.isEmpty())
        return verlauf;
    if (!registerdatei.isEmpty())
        // Each archive read once.
        for (const QString& pfad : Zeitraumarchiv::Dateien(registerdatei)) {
            // A fresh model per archive, so no rows carry over; an archive that cannot be read
            // adds nothing.
            RegisterModell archiv;
            if (Mehrarbeitsdatei::LiesOhneFragen(pfad, schluessel, archiv))
                Sammle(archiv, pfad, pdfOrdner, nummer, verlauf);
        }
    // The empty archive name marks the register in use, which `AlsText` shows as "laufend". Added
    // last and sorted stably, it stays behind an archive that starts in the same month.
    Sammle(laufend, QString(), pdfOrdner, nummer, verlauf);
    std::stable_sort(verlauf.Perioden.begin(), verlauf.Perioden.end(),
                     [](const tPeriode& a, const tPeriode& b) { return Zeitwert(a.Monate.front()) < Zeitwert(b.Monate.front()); });
    return verlauf;
}

QString AlsText(const tVerlauf& verlauf)
{
    const QLocale deutsch(QLocale::German);
    QString text;
    for (const tPeriode& p : verlauf.Perioden) {
        text += p.Monate.front() + QStringLiteral(" – ") + p.Monate.back() + QStringLiteral(" (") +
                (p.Archiv.isEmpty() ? QStringLiteral("laufend") : QFileInfo(p.Archiv).fileName()) + QStringLiteral("): ") + p.Nachname +
                QStringLiteral(", ") + p.Vorname + QStringLiteral("; Schlüssel ") + p.Schluessel + QStringLiteral("; Status ") + p.Status +
                (p.Art.isEmpty() ? QString() : QStringLiteral("; ") + p.Art) + QLatin1Char('\n');
        // Months with neither hours nor a mark get no line; the sum is printed in any case.
        for (size_t k = 0; k < p.Stunden.size(); ++k)
            if (!p.Stunden[k].isEmpty() || !p.Merkmale[k].isEmpty())
                text += QStringLiteral("  ") + p.Monate[k] + QStringLiteral(": ") + p.Stunden[k] +
                        (p.Merkmale[k].isEmpty() ? QString() : QStringLiteral(" ") + p.Merkmale[k]) + QLatin1Char('\n');
        text += QStringLiteral("  Summe: ") + deutsch.toString(p.Summe, 'f', 1) + QLatin1Char('\n');
        if (!p.Hinweis.isEmpty())
            text += QStringLiteral("  ") + p.Hinweis +
                    (p.Exportiert.isValid() ? QStringLiteral(" (") + p.Exportiert.toString(QStringLiteral("dd.MM.yyyy HH:mm")) + QLatin1Char(')')
                                            : QString()) +
                    QLatin1Char('\n');
    }
    for (const auto& [jahr, stunden] : verlauf.JeSchuljahr)
        text += QStringLiteral("Schuljahr ") + jahr + QStringLiteral(": ") + deutsch.toString(stunden, 'f', 1) + QLatin1Char('\n');
    return text;
}

} // namespace Lehrkraftverlauf
