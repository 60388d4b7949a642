// Times the overview export of a large register file in every file format.
#include "Beispielregister.h"
#include "Messung.h"
#include "StummeDialoge.h"
#include "output/Standardexport.h"
#include "output/Uebersicht.h"
#include "register/Mehrarbeitsdatei.h"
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
    std::printf("bench_uebersicht REGISTERDATEI [FORMATE]\n");
    if (argc < 2)
        return 2;
    // The register comes from a file (bench_registerdatei), read by the program's own reader.
    const auto schluessel = Registerschluessel();
    if (!schluessel)
        return 1;
    RegisterModell modell;
    tMADat madat;
    madat.CryptKey = *schluessel;
    StummeDialoge dialoge(idOK, idOK);
    if (!Mehrarbeitsdatei::LadeMehrarbeitsDatei(QString::fromLocal8Bit(argv[1]), modell, madat, dialoge))
        return 1;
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
