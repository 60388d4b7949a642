// Saving a register as the user does, against the save as it was before the program guarded the file:
//
//     bench_speichern programm DATEI.maa [MAL]   the main window with the register from disk; MAL times a
//                                                typed change and the window's "Mehrarbeitsdatei speichern"
//     bench_speichern bisher DATEI.maa [MAL]     the same window and changes, saved as before: the old file
//                                                read back, the register encrypted and written over it
//
// The register comes from "bench_start vorbereiten". Prints the CPU time of one save (mean over MAL saves,
// default 25, so that the earlier versions are kept and the oldest given up as in daily use).
#include "Messung.h"
#include "StummeDialoge.h"
#include "auxiliary/DateiVerschluesselung.h"
#include "platform/Dateirechte.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"
#include "start/ProgrammKontext.h"
#include "ui/register/TFZANTOR.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>

namespace {

const QString Schluessel(32, QLatin1Char('k'));

/** The save before the register file was guarded: readable check, encryption, the atomic write. */
bool SpeichereWieBisher(RegisterModell& m, tMADat& madat)
{
    if (QFileInfo::exists(madat.MADatei) && !Mehrarbeitsdatei::IstLesbar(madat.MADatei, madat.CryptKey))
        return false;
    m.ZeigeAlleZeilen();
    QString fehler;
    const auto geheim = DateiVerschluesselung::Verschluessele(Mehrarbeitsdatei::SchreibeKlartext(m), madat.CryptKey, &fehler);
    if (!geheim || !Dateirechte::SpeichereErsetzend(madat.MADatei, *geheim, fehler))
        return false;
    m.LoescheAenderungsmarken();
    m.SetzeGeaendert(false);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    QApplication app(argc, argv);
    const QByteArray art = argv[1];
    const QString datei = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const int mal = argc > 3 ? QByteArray(argv[3]).toInt() : 25;
    if (art != "programm" && art != "bisher")
        return 2;

    tProgrammKontext kontext;
    StummeDialoge dialoge(idOK, idOK);
    TFZANTOR fenster(kontext, dialoge);
    kontext.MADat.CryptKey = Schluessel;
    kontext.MADat.MADatei = datei;
    kontext.MADat.MAPath = QFileInfo(datei).absolutePath() + QLatin1Char('/');
    fenster.ApplyUser();
    if (!Mehrarbeitsdatei::LadeMehrarbeitsDatei(datei, fenster.Modell(), kontext.MADat, dialoge))
        return 1;
    fenster.show();
    QApplication::processEvents();
    auto* speichern = fenster.findChild<QAction*>(QStringLiteral("Action_MASpeichern"));
    RegisterModell& m = fenster.Modell();
    if (!speichern || m.Lehrerzeilen() < 1)
        return 1;

    double summe = 0;
    for (int i = 0; i < mal; ++i) {
        if (!m.setData(m.index(1 + i % m.Lehrerzeilen(), m.GMS(1)), QString::number(i)))
            return 1;
        QApplication::processEvents();
        const double vorher = CpuMs();
        if (art == "programm") {
            speichern->trigger();
        } else {
            if (!SpeichereWieBisher(m, kontext.MADat))
                return 1;
            fenster.UpdatestatusBar();
        }
        summe += CpuMs() - vorher;
        if (m.IstGeaendert())
            return 1;
        QApplication::processEvents();
    }
    Ergebnis("speichern_cpu_ms", summe / mal);
    return 0;
}
