// Times the overview export of a large register in every file format.
#include "Messung.h"
#include "output/Standardexport.h"
#include "output/Uebersicht.h"
#include "register/RegisterModell.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the PDF draws text
    std::printf("bench_uebersicht ZEILEN [FORMATE]\n");
    const int zeilen = argc > 1 ? QByteArray(argv[1]).toInt() : 5000;
    RegisterModell modell;
    // Built as loading a file builds it: not a step of the history.
    RegisterModell::tNeuerStand neu(modell);
    modell.SetUpsgMA({QStringLiteral("26/05"), QStringLiteral("26/06"), QStringLiteral("26/07"), QStringLiteral("26/08"), QStringLiteral("26/09"),
                      QStringLiteral("26/10")},
                     0);
    modell.SetzeZeilenzahl(zeilen + 1);
    const tSpalten& s = modell.Spalten();
    for (int z = 1; z <= zeilen; ++z) {
        modell.SetzeZelle(0, z, QString::number(z));
        modell.SetzeZelle(s.NN_S, z, QStringLiteral("Müller-Lüdenscheidt %1").arg(z));
        modell.SetzeZelle(s.VN_S, z, QStringLiteral("Jürgen"));
        modell.SetzeZelle(s.GD_S, z, QStringLiteral("01.02.1970"));
        modell.SetzeZelle(s.LN_S, z, QStringLiteral("B1234565"));
        for (int i = 1; i <= 6; ++i)
            modell.SetzeZelle(modell.GMS(i), z, QStringLiteral("%1,5").arg(i));
        modell.SetzeZelle(s.HW_S, z, QStringLiteral("Export nach <ZOF_SdU_Müller_%1.pdf>").arg(z));
    }
    QTemporaryDir ordner;
    // A second argument names the formats to write (letters, e.g. "P"); without it, all. "K" is the yardstick:
    // a plain CSV writer of the same table (every cell as it is, ";" between, no quoting, no checks).
    const QString formate = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("CHREPK");
    for (QChar format : formate) {
        // Each format from the register on: the overview is built anew, as every export does.
        const double cpu = CpuMs();
        QElapsedTimer uhr;
        uhr.start();
        const tUebersicht u = Uebersicht::AusRegister(modell);
        const QString pfad = format == u'K' ? ordner.filePath(QStringLiteral("schlicht.csv"))
                                            : Standardexport::MitEndung(ordner.filePath(QStringLiteral("uebersicht")), format);
        QString fehler;
        if (format == u'K') {
            QFile datei(pfad);
            if (!datei.open(QIODevice::WriteOnly))
                return 1;
            QTextStream aus(&datei);
            for (const auto& zeile : u.Zeilen) {
                for (const tUebersichtZelle& zelle : zeile)
                    aus << zelle.Text << ';';
                aus << "\r\n";
            }
        } else if (!Standardexport::SchreibeDatei(u, format, pfad, tDrucklayout(), QDateTime::currentDateTime(), fehler)) {
            std::fprintf(stderr, "%s\n", qPrintable(fehler));
            return 1;
        }
        const double verbraucht = CpuMs() - cpu;
        const QString name = format == u'K' ? QStringLiteral("schlichtes CSV") : Standardexport::FormatZu(format)->Name;
        std::printf("  %s: %lld ms, %.0f ms CPU, %lld kB\n", qPrintable(name), static_cast<long long>(uhr.elapsed()), verbraucht,
                    static_cast<long long>(QFileInfo(pfad).size() / 1024));
        Ergebnis(qPrintable(QStringLiteral("cpu_") + format), verbraucht);
    }
    return 0;
}
