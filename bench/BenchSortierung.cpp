// Times a click on each sortable caption of a large register (ascending, then descending).
#include "Messung.h"
#include "register/RegisterModell.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <optional>

// Fills a register with random rows, then sorts it by each column that `IstSortierbar` accepts, up
// and then down, and keeps the slowest single sort as the result. The optional row count defaults
// to 10000; text that is no number becomes 0 and leaves no teacher rows to sort.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int zeilen = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    RegisterModell modell;
    // Built as loading a file builds it: not a step of the history.
    std::optional<RegisterModell::tNeuerStand> neu(std::in_place, modell);
    modell.SetUpsgMA({QStringLiteral("26/05"), QStringLiteral("26/06"), QStringLiteral("26/07"), QStringLiteral("26/08"), QStringLiteral("26/09"),
                      QStringLiteral("26/10")},
                     0);
    // One row more than the teachers, because row 0 holds the captions; teacher rows run from 1 to
    // `zeilen`.
    modell.SetzeZeilenzahl(zeilen + 1);
    const tSpalten& s = modell.Spalten();
    // Shuffled, as a register is after an import: names, birth dates, personnel numbers, keys, hours.
    QRandomGenerator zufall(4711);
    const QStringList namen = {QStringLiteral("Müller"), QStringLiteral("Meier"),         QStringLiteral("Öztürk"), QStringLiteral("Zander"),
                               QStringLiteral("Adler"),  QStringLiteral("Schröder-Weiß"), QStringLiteral("Ähren"),  QStringLiteral("van der Berg")};
    for (int z = 1; z <= zeilen; ++z) {
        modell.SetzeZelle(0, z, QString::number(z));
        modell.SetzeZelle(s.NN_S(), z, namen.at(zufall.bounded(namen.size())) + QString::number(zufall.bounded(100000)));
        modell.SetzeZelle(s.VN_S(), z, namen.at(zufall.bounded(namen.size())));
        // `bounded` leaves out its upper limit: days run from 01 to 28, so the date exists in
        // every month, months from 01 to 12, years from 1950 to 1999.
        modell.SetzeZelle(s.GD_S(), z,
                          QStringLiteral("%1.%2.%3")
                              .arg(zufall.bounded(1, 29), 2, 10, QLatin1Char('0'))
                              .arg(zufall.bounded(1, 13), 2, 10, QLatin1Char('0'))
                              .arg(zufall.bounded(1950, 2000)));
        modell.SetzeZelle(s.LN_S(), z, QStringLiteral("B%1").arg(zufall.bounded(1000000, 9999999)));
        modell.SetzeZelle(s.VS_S(), z, QString::number(zufall.bounded(1, 5)));
        for (int i = 1; i <= 6; ++i)
            modell.SetzeZelle(modell.GMS(i), z, QStringLiteral("%1,5").arg(zufall.bounded(0, 20)));
        // About one row in three gets a hint, the others an empty cell, so this column has many
        // equal keys.
        modell.SetzeZelle(s.HW_S(), z, zufall.bounded(3) == 0 ? QStringLiteral("Fehler: Merkmal (X)") : QString());
    }
    // What the benchmark does with it is recorded, as for the user.
    neu.reset();
    std::printf("%d Zeilen: Klick auf eine Spaltenüberschrift (aufsteigend / absteigend)\n", zeilen);
    long long langsamste = 0;
    for (int spalte = 0; spalte < modell.columnCount(); ++spalte) {
        if (!modell.IstSortierbar(spalte))
            continue;
        QElapsedTimer uhr;
        uhr.start();
        modell.Sortiere(spalte, Qt::AscendingOrder);
        // Whole microseconds, turned into milliseconds only for output: 12,345,678 ns become 12345
        // and print as 12.3.
        const long long auf = uhr.nsecsElapsed() / 1000;
        uhr.restart();
        // Starts from the ascending order just made, and the next column from this descending one;
        // only the first sort meets the rows as they were filled.
        modell.Sortiere(spalte, Qt::DescendingOrder);
        const long long ab = uhr.nsecsElapsed() / 1000;
        langsamste = std::max({langsamste, auf, ab});
        std::printf("  %-12s %7.1f / %7.1f ms\n", qPrintable(modell.Zelle(spalte, 0).left(12)), auf / 1000.0, ab / 1000.0);
    }
    std::printf("langsamster Klick: %.1f ms\n", langsamste / 1000.0);
    Ergebnis("langsamster_klick_ms", langsamste / 1000.0);
    return 0;
}
