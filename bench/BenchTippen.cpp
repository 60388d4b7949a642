// Typing into a register of many rows while every row's export check is shown:
//
//     bench_tippen DATEI.maa [MAL]
//
// The register (from "bench_start vorbereiten") is loaded from disk into the main window, which is shown
// and painted; then MAL times a cell's text is committed as the editor does, and the window is left to
// check and repaint. Prints the CPU time up to the first painted window with every row checked
// (the status bar's count), and of one typed cell with its check and repaint.
#include "Messung.h"
#include "StummeDialoge.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"
#include "start/ProgrammKontext.h"
#include "ui/register/TFZANTOR.h"

#include <QApplication>
#include <QFileInfo>
#include <QTableView>

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    QApplication app(argc, argv);
    const QString datei = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int mal = argc > 2 ? QByteArray(argv[2]).toInt() : 50;

    tProgrammKontext kontext;
    StummeDialoge dialoge(idOK, idOK);
    TFZANTOR fenster(kontext, dialoge);
    kontext.MADat.CryptKey = QString(32, QLatin1Char('k'));
    kontext.MADat.ZOFParameter.Schulnummer = QStringLiteral("123456");
    fenster.ApplyUser();
    if (!Mehrarbeitsdatei::LadeMehrarbeitsDatei(datei, fenster.Modell(), kontext.MADat, dialoge))
        return 1;
    fenster.show();
    fenster.findChild<QTableView*>(QStringLiteral("asgMA"))->show();
    const double vorher = CpuMs();
    QApplication::processEvents();
    QApplication::processEvents();
    Ergebnis("alle_geprueft_cpu_ms", CpuMs() - vorher);

    RegisterModell& m = fenster.Modell();
    double summe = 0;
    for (int i = 0; i < mal; ++i) {
        const double anfang = CpuMs();
        // A row in the middle, so that the check's lists run through the whole register.
        if (!m.setData(m.index(m.Lehrerzeilen() / 2, m.GMS(3)), QString::number(i % 9 + 1)))
            return 1;
        QApplication::processEvents();
        QApplication::processEvents();
        summe += CpuMs() - anfang;
    }
    Ergebnis("tippen_cpu_ms", summe / mal);
    return 0;
}
