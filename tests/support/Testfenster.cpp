// The program's main window in a process of its own, for tests that need two programs on one school
// folder or a program killed in the middle of its work. The user is scripted: the answers come on the
// command line, the actions line by line on standard input, each answered by one line on standard output.
//
//   zantor-testfenster SCHULE REGISTRIERUNG [ANTWORT ...]
//
// ANTWORT: a number answers the next question with it, "datei:NAME" the next file dialog, "zeile:FELD" the
// next selection (the row whose first field is FELD), "auswahl-abbrechen" cancels it. Commands:
//   zustand             datei=…;nurlesen=0|1;geaendert=0|1;zeilen=N;fragen=ANWEISUNG~INHALT|…
//   zelle Z S           the text of the cell in row Z, column S (NN, VN or a number)
//   tippe Z S TEXT      types TEXT into the cell through its editor, Enter at the end
//   takt MS             the recovery copy is written every MS milliseconds
//   aktion NAME         triggers the window's action NAME (as its menu entry does): "ok"
//   titel               the window's title and the status bar's register panel: TITEL|FELD
//   bild DATEI          a picture of the whole screen into DATEI (PNG): "ok"
//   maximiere           maximises the window (as its title bar's button does): "ok"
//   lage                the window's place and size, whether maximised, and its screen's free area:
//                       X,Y BxH max=0|1 bildschirm=X,Y BxH
//   ende                closes the window: "ok", or what of the answers was not asked for
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "register/RegisterModell.h"
#include "start/ProgrammKontext.h"
#include "ui/register/RegisterAnsicht.h"
#include "ui/register/TFZANTOR.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void Antworte(const QString& zeile)
{
    std::fputs(zeile.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int Spalte(const RegisterModell& m, const QString& name)
{
    if (name == QStringLiteral("NN"))
        return m.Spalten().NN_S();
    if (name == QStringLiteral("VN"))
        return m.Spalten().VN_S();
    return name.toInt();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList argumente = QApplication::arguments();
    if (argumente.size() < 3) {
        std::fputs("zantor-testfenster SCHULE REGISTRIERUNG [ANTWORT ...]\n", stderr);
        return 2;
    }
    SkriptBenutzer benutzer;
    benutzer.Start(Testdaten::Schluessel().Startpasswort);
    for (const QString& antwort : argumente.mid(3)) {
        if (antwort.startsWith(QStringLiteral("datei:")))
            benutzer.WaehleDatei(antwort.mid(6));
        else if (antwort.startsWith(QStringLiteral("zeile:")))
            benutzer.WaehleZeile(antwort.mid(6));
        else if (antwort == QStringLiteral("auswahl-abbrechen"))
            benutzer.VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        else
            benutzer.Antworte(antwort.toInt());
    }

    tProgrammKontext kontext;
    kontext.Registratur = Registrierung(argumente.at(2));
    TFZANTOR fenster(kontext, benutzer);
    if (fenster.Starte({QStringLiteral("SV=") + argumente.at(1)}).Gestoppt) {
        Antworte(QStringLiteral("gestoppt"));
        return 1;
    }
    fenster.show();
    RegisterModell& m = fenster.Modell();
    auto* tabelle = fenster.findChild<RegisterAnsicht*>();

    QFile eingabe;
    eingabe.open(stdin, QIODevice::ReadOnly);
    QSocketNotifier melder(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&melder, &QSocketNotifier::activated, &app, [&] {
        const QString zeile = QString::fromUtf8(eingabe.readLine()).trimmed();
        if (zeile.isEmpty() && eingabe.atEnd()) {
            melder.setEnabled(false);
            fenster.close();
            return;
        }
        const QStringList teile = zeile.split(QLatin1Char(' '));
        const QString befehl = teile.value(0);
        if (befehl == QStringLiteral("zustand")) {
            QStringList fragen;
            for (const tAnfrage& a : benutzer.Anfragen())
                fragen << a.Anweisung + QLatin1Char('~') + a.Inhalt;
            Antworte(QStringLiteral("datei=%1;nurlesen=%2;geaendert=%3;zeilen=%4;fragen=%5")
                         .arg(kontext.MADat.MADatei)
                         .arg(kontext.MADat.NurLesen ? 1 : 0)
                         .arg(m.IstGeaendert() ? 1 : 0)
                         .arg(m.Zeilenzahl())
                         .arg(fragen.join(QLatin1Char('|'))));
        } else if (befehl == QStringLiteral("zelle")) {
            Antworte(m.Zelle(Spalte(m, teile.value(2)), teile.value(1).toInt()));
        } else if (befehl == QStringLiteral("tippe")) {
            const int z = teile.value(1).toInt();
            const int s = Spalte(m, teile.value(2));
            const QString text = teile.mid(3).join(QLatin1Char(' '));
            const QModelIndex zelle = m.index(z, s);
            tabelle->setCurrentIndex(zelle);
            tabelle->edit(zelle);
            auto* editor = tabelle->viewport()->findChild<QLineEdit*>();
            if (!editor) {
                Antworte(QStringLiteral("kein Editor"));
                return;
            }
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QElapsedTimer uhr;
            uhr.start();
            while (m.Zelle(s, z) != text && uhr.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            Antworte(m.Zelle(s, z) == text ? QStringLiteral("ok") : QStringLiteral("nicht übernommen"));
        } else if (befehl == QStringLiteral("takt")) {
            fenster.findChild<QTimer*>(QStringLiteral("Wiederherstellungstakt"))->setInterval(teile.value(1).toInt());
            Antworte(QStringLiteral("ok"));
        } else if (befehl == QStringLiteral("aktion")) {
            auto* aktion = fenster.findChild<QAction*>(teile.value(1));
            if (aktion)
                aktion->trigger();
            Antworte(aktion ? QStringLiteral("ok") : QStringLiteral("keine Aktion"));
        } else if (befehl == QStringLiteral("titel")) {
            auto* feld = fenster.findChild<QLabel*>(QStringLiteral("Statusfeld2"));
            Antworte(fenster.windowTitle() + QLatin1Char('|') + (feld ? feld->text() : QString()));
        } else if (befehl == QStringLiteral("bild")) {
            QCoreApplication::processEvents();
            const QPixmap bild = fenster.screen()->grabWindow(0);
            Antworte(!bild.isNull() && bild.save(teile.mid(1).join(QLatin1Char(' '))) ? QStringLiteral("ok") : QStringLiteral("kein Bild"));
        } else if (befehl == QStringLiteral("maximiere")) {
            fenster.showMaximized();
            QElapsedTimer uhr;
            uhr.start();
            while (!fenster.isMaximized() && uhr.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QTest::qWait(200);
            Antworte(fenster.isMaximized() ? QStringLiteral("ok") : QStringLiteral("nicht maximiert"));
        } else if (befehl == QStringLiteral("lage")) {
            const QRect r = fenster.geometry();
            const QRect frei = fenster.screen() ? fenster.screen()->availableGeometry() : QRect();
            Antworte(QStringLiteral("%1,%2 %3x%4 max=%5 bildschirm=%6,%7 %8x%9")
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(fenster.isMaximized() ? 1 : 0)
                         .arg(frei.x())
                         .arg(frei.y())
                         .arg(frei.width())
                         .arg(frei.height()));
        } else if (befehl == QStringLiteral("ende")) {
            melder.setEnabled(false);
            // Answers left over mean the program did not ask what the test expected.
            const bool zu = fenster.close();
            Antworte(!zu ? QStringLiteral("offen") : benutzer.AlleAntwortenVerbraucht() ? QStringLiteral("ok") : "übrig: " + benutzer.Uebrig());
        } else {
            Antworte(QStringLiteral("unbekannt: ") + befehl);
        }
    });
    Antworte(QStringLiteral("bereit"));
    return QApplication::exec();
}
