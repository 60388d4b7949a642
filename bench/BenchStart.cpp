// From the login to the painted register, side by side:
//
//     bench_start vorbereiten DATEI.maa [ZEILEN]   writes a register of ZEILEN teachers (default 500)
//     bench_start schule ORDNER                    makes ORDNER a school folder whose first start is done
//     bench_start nachanmeldung ORDNER DATEI.maa   the program started on that school as its main() starts
//                                                  it, with the register file as its argument: the notice
//                                                  that opens every start confirmed by Enter, the start
//                                                  password typed into the login; from the login's Enter
//                                                  to the painted register
//     bench_start qtnachanmeldung DATEI.maa        the same of bare Qt: a login dialog, Enter, the same
//                                                  password hash checked, the register file read by the
//                                                  program's reader into a QTableWidget, until painted
//
// Each timed run is a process of its own; it prints the wall-clock milliseconds from the Enter to the end
// of the paint of the register's cells, and ends. Start the school's runs with a configuration folder of
// their own (XDG_CONFIG_HOME), so that the user's own settings stay out.
#include "Beispielregister.h"
#include "Messung.h"
#include "SkriptBenutzer.h"
#include "StummeDialoge.h"
#include "Testdaten.h"
#include "auxiliary/Passwortschutz.h"
#include "platform/Dateirechte.h"
#include "platform/Speicher.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"
#include "start/ProgrammKontext.h"
#include "ui/app/QtBenutzerdialoge.h"
#include "ui/basis/Erscheinungsbild.h"
#include "ui/register/TFZANTOR.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

const QString Schluessel(32, QLatin1Char('k'));

/**
 * Delivers a paint now and reports the wall-clock time since the login's Enter once it is done: the
 * register as the user sees it. Work the program leaves for later is not in it.
 */
bool MeldeNachDemBild(QObject* wache, QObject* objekt, QEvent* bild, const QElapsedTimer& seitEnter)
{
    objekt->removeEventFilter(wache);
    qApp->removeEventFilter(wache);
    QCoreApplication::sendEvent(objekt, bild);
    Ergebnis("nach_anmeldung_ms", static_cast<double>(seitEnter.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    std::_Exit(0);
}

/** Types the password into a login at its first paint and presses Enter, from which the clock runs. */
void MeldeDichAn(QWidget* anmeldung, QElapsedTimer& seitEnter)
{
    QTimer::singleShot(0, anmeldung, [anmeldung, &seitEnter] {
        QWidget* ziel = anmeldung;
        for (QLineEdit* feld : anmeldung->findChildren<QLineEdit*>())
            if (feld->echoMode() != QLineEdit::Normal && feld->isVisible()) {
                feld->setFocus();
                QTest::keyClicks(feld, Testdaten::Schluessel().Startpasswort);
                ziel = feld;
                break;
            }
        // Enter where the keys go, as from the keyboard.
        seitEnter.start();
        QTest::keyClick(ziel, Qt::Key_Return);
    });
}

/**
 * The start after the login: the notice confirmed by Enter, the login answered at its first paint, then
 * the first paint of the register's cells once it holds `zeilen` rows.
 */
class Anmeldefolge : public QObject {
public:
    explicit Anmeldefolge(int zeilen)
        : m_zeilen(zeilen)
    {
    }
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() != QEvent::Paint || !objekt->isWidgetType())
            return QObject::eventFilter(objekt, ereignis);
        auto* w = static_cast<QWidget*>(objekt);
        QWidget* fenster = w->window();
        if (fenster->objectName() == QLatin1String("TFDatenschutzGenderInfo") && !m_hinweis) {
            m_hinweis = true;
            QTimer::singleShot(0, fenster, [fenster] { QTest::keyClick(fenster, Qt::Key_Return); });
        } else if (fenster->objectName() == QLatin1String("TfLogin") && !m_angemeldet) {
            m_angemeldet = true;
            MeldeDichAn(fenster, m_seitEnter);
        } else if (m_seitEnter.isValid() && w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("asgMA")) {
            const auto* tabelle = static_cast<const QTableView*>(w->parentWidget());
            if (w == tabelle->viewport() && tabelle->model() && tabelle->model()->rowCount() >= m_zeilen)
                return MeldeNachDemBild(this, objekt, ereignis, m_seitEnter);
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    int m_zeilen;
    bool m_hinweis = false;
    bool m_angemeldet = false;
    QElapsedTimer m_seitEnter;
};

/** A register file written with the key file's key, read by the program's reader. */
bool LiesRegister(const QString& datei, RegisterModell& modell)
{
    tMADat madat;
    madat.CryptKey = Registerschluessel().value_or(QString());
    StummeDialoge stumm(idOK, idOK);
    return Mehrarbeitsdatei::LadeMehrarbeitsDatei(datei, modell, madat, stumm);
}

/** A school folder with the forms' templates whose first start (settings, start password) is behind it. */
int Schule(const QString& ordner)
{
    QDir(ordner).mkpath(QStringLiteral("MA/Vorlagen"));
    for (const char* v : {"ZOF-Vorlage.pdf", "ZOF-LAA-Vorlage.pdf", "ZOF-AAC-Vorlage.pdf"})
        QFile::copy(QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/") + QLatin1String(v), ordner + QStringLiteral("/MA/Vorlagen/") + QLatin1String(v));
    SkriptBenutzer benutzer;
    benutzer.Ersteinrichtung(Testdaten::Schluessel().Startpasswort, QStringLiteral("123456")).VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
    tProgrammKontext kontext;
    TFZANTOR fenster(kontext, benutzer);
    fenster.Starte({QStringLiteral("SV=") + ordner});
    return benutzer.Uebrig().isEmpty() ? 0 : 1;
}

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
    if (argc < 3 || (QByteArray(argv[1]) == "nachanmeldung" && argc < 4))
        return 2;
    const QByteArray art = argv[1];
    const QString datei = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (art == "vorbereiten") {
        QCoreApplication app(argc, argv);
        return Vorbereiten(datei, argc > 3 ? QByteArray(argv[3]).toInt() : 500);
    }
    if (art == "nachanmeldung") {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("ZANTOR"));
        QApplication::setApplicationDisplayName(QStringLiteral("ZANTOR"));
        Speicher::BehalteFreienSpeicher();
        Dateirechte::SchuetzeNeueDateien();
        Erscheinungsbild::LadeDeutscheTexte();
        const QString registerdatei = QString::fromLocal8Bit(argv[3]);
        // The rows the register has: its caption row and every teacher (the file's own count).
        RegisterModell m;
        if (!LiesRegister(registerdatei, m))
            return 1;
        Anmeldefolge folge(m.Zeilenzahl());
        app.installEventFilter(&folge);
        tProgrammKontext kontext;
        QtBenutzerdialoge dialoge(nullptr, &kontext);
        TFZANTOR hauptfenster(kontext, dialoge);
        dialoge.SetzeBesitzer(&hauptfenster);
        hauptfenster.Starte({QStringLiteral("SV=") + datei, registerdatei});
        app.exec();
        return 1; // the register never came
    }
    if (art == "qtnachanmeldung") {
        QApplication app(argc, argv);
        QElapsedTimer seitEnter;
        const QString hash = Passwortschutz::Datensatz(Testdaten::Schluessel().Startpasswort, false);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Anmeldung"));
        auto* form = new QFormLayout(&dialog);
        form->addRow(new QLabel(QStringLiteral("Bitte melden Sie sich an."), &dialog));
        form->addRow(QStringLiteral("Benutzer"), new QLineEdit(&dialog));
        auto* passwort = new QLineEdit(&dialog);
        passwort->setEchoMode(QLineEdit::Password);
        form->addRow(QStringLiteral("Passwort"), passwort);
        auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        form->addRow(knoepfe);
        QTimer::singleShot(0, &dialog, [&] { MeldeDichAn(&dialog, seitEnter); });
        if (dialog.exec() != QDialog::Accepted || !Passwortschutz::Passt(passwort->text(), hash))
            return 1;
        RegisterModell m;
        if (!LiesRegister(datei, m))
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
        struct Bild : QObject {
            QElapsedTimer& Uhr;
            explicit Bild(QElapsedTimer& uhr)
                : Uhr(uhr)
            {
            }
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    return MeldeNachDemBild(this, o, e, Uhr);
                return QObject::eventFilter(o, e);
            }
        } bild(seitEnter);
        tabelle->viewport()->installEventFilter(&bild);
        app.exec();
        return 1;
    }
    QApplication app(argc, argv);
    if (art == "schule")
        return Schule(datei);
    return 2;
}
