// Start to a painted window, side by side:
//
//     bench_start vorbereiten DATEI.maa [ZEILEN]   writes a register of ZEILEN teachers (default 500)
//     bench_start programm DATEI.maa               the main window with that register, until its table is painted
//     bench_start qt DATEI.maa                     a bare Qt window with a table of the same size and texts
//
// Each timed run is a process of its own; it prints the CPU time of the whole process (loading the
// libraries included) when the table's first paint is done, and ends.
#include "Beispielregister.h"
#include "Messung.h"
#include "StummeDialoge.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"
#include "start/ProgrammKontext.h"
#include "ui/register/TFZANTOR.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString Schluessel(32, QLatin1Char('k'));

/** Ends the process at the first paint of a widget, with the CPU time up to then. */
class ErstesBild : public QObject {
public:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Paint && !m_fertig) {
            m_fertig = true;
            // After this paint has run.
            QTimer::singleShot(0, [] {
                Ergebnis("start_cpu_ms", CpuMs());
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    bool m_fertig = false;
};

int Vorbereiten(const QString& datei, int zeilen)
{
    RegisterModell m;
    FuelleBeispielregister(m, zeilen);
    tMADat madat;
    madat.CryptKey = Schluessel;
    StummeDialoge dialoge(idOK, idOK);
    return Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(datei, m, madat, dialoge) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    const QByteArray art = argv[1];
    const QString datei = QString::fromLocal8Bit(argv[2]);
    if (art == "vorbereiten") {
        QCoreApplication app(argc, argv);
        return Vorbereiten(datei, argc > 3 ? QByteArray(argv[3]).toInt() : 500);
    }
    QApplication app(argc, argv);
    ErstesBild erstes;
    if (art == "programm") {
        tProgrammKontext kontext;
        StummeDialoge dialoge(idOK, idOK);
        TFZANTOR fenster(kontext, dialoge);
        kontext.MADat.CryptKey = Schluessel;
        // The start-up's order: placement, appearance and zoom first, then the register.
        fenster.ApplyUser();
        if (!Mehrarbeitsdatei::LadeMehrarbeitsDatei(datei, fenster.Modell(), kontext.MADat, dialoge))
            return 1;
        fenster.UpdatestatusBar();
        fenster.show();
        auto* tabelle = fenster.findChild<QTableView*>(QStringLiteral("asgMA"));
        if (!tabelle)
            return 1;
        tabelle->show();
        tabelle->viewport()->installEventFilter(&erstes);
        return app.exec();
    }
    if (art == "qt") {
        // The same texts, read without the program's window.
        RegisterModell m;
        tMADat madat;
        madat.CryptKey = Schluessel;
        StummeDialoge dialoge(idOK, idOK);
        if (!Mehrarbeitsdatei::LadeMehrarbeitsDatei(datei, m, madat, dialoge))
            return 1;
        QMainWindow fenster;
        auto* tabelle = new QTableWidget(m.Zeilenzahl(), m.columnCount(), &fenster);
        for (int z = 0; z < m.Zeilenzahl(); ++z)
            for (int s = 0; s < m.columnCount(); ++s)
                tabelle->setItem(z, s, new QTableWidgetItem(m.Zelle(s, z)));
        tabelle->resizeColumnsToContents();
        fenster.setCentralWidget(tabelle);
        fenster.resize(919, 614);
        fenster.show();
        tabelle->viewport()->installEventFilter(&erstes);
        return app.exec();
    }
    return 2;
}
