// Times the overview export of a large register in every file format.
#include "output/Standardexport.h"
#include "output/Uebersicht.h"
#include "register/RegisterModell.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the PDF draws text
    const int zeilen = argc > 1 ? QByteArray(argv[1]).toInt() : 5000;
    RegisterModell modell;
    modell.SetUpsgMA({QStringLiteral("26/05"), QStringLiteral("26/06"), QStringLiteral("26/07"), QStringLiteral("26/08"),
                      QStringLiteral("26/09"), QStringLiteral("26/10")},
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
    QElapsedTimer uhr;
    uhr.start();
    const tUebersicht u = Uebersicht::AusRegister(modell);
    std::printf("%d Zeilen: Übersicht aufgebaut in %lld ms\n", zeilen, static_cast<long long>(uhr.elapsed()));
    QTemporaryDir ordner;
    // A second argument names the formats to write (letters, e.g. "P"); without it, all.
    const QString formate = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("CHREP");
    for (QChar format : formate) {
        const QString pfad = Standardexport::MitEndung(ordner.filePath(QStringLiteral("uebersicht")), format);
        QString fehler;
        uhr.restart();
        if (!Standardexport::SchreibeDatei(u, format, pfad, tDrucklayout(), QDateTime::currentDateTime(), fehler)) {
            std::fprintf(stderr, "%s\n", qPrintable(fehler));
            return 1;
        }
        std::printf("  %s: %lld ms, %lld kB\n", qPrintable(Standardexport::FormatZu(format)->Name),
                    static_cast<long long>(uhr.elapsed()), static_cast<long long>(QFileInfo(pfad).size() / 1024));
    }
    return 0;
}
