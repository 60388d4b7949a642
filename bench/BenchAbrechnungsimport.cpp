// Times the billing import of a large school: writes a layout-1 file with many teachers, imports it into
// the register (as "Abrechnungsdaten einlesen" does) and saves the register as an overtime file.
//
//   bench_abrechnungsimport [LEHRKRAEFTE] [DATEI]
//
// With DATEI it only writes the billing file there, for a measurement through zantor-cli.
#include "StummeDialoge.h"
#include "app/Auswahl.h"
#include "basis/Benutzerdialoge.h"
#include "register/Abrechnungsimport.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int lehrer = argc > 1 ? QByteArray(argv[1]).toInt() : 5000;
    QTemporaryDir ordner;
    const QString datei = argc > 2 ? QString::fromLocal8Bit(argv[2]) : ordner.filePath(QStringLiteral("gppkta.txt"));
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("Langname;Vorname;Geburtsdatum;Personalnummer;Status;Statistik;Schl\xFCssel;Monat_1;Stunden_1;Merkmal_1;Monat_2;"
                "Stunden_2;Merkmal_2;Monat_3;Stunden_3;Merkmal_3;Monat_4;Stunden_4;Merkmal_4;Monat_5;Stunden_5;Merkmal_5;Monat_6;"
                "Stunden_6;Merkmal_6\r\n");
        for (int i = 0; i < lehrer; ++i)
            f.write("M\xFCller" + QByteArray::number(i) + ";J\xFCrgen;14.03.1975;B" + QByteArray::number(1000000 + i) +
                    ";B;V;1;0526;0000200000;V;0626;0000350000;;0726;000;;0826;0000400000;;0926;0000100000;V;1026;000;\r\n");
    }
    if (argc > 2)
        return 0;
    RegisterModell modell;
    tMADat madat;
    madat.MADatei = ordner.filePath(QStringLiteral("fehlt.maa"));
    madat.CryptKey = QString(32, QLatin1Char('k'));
    StummeDialoge dialoge(idCancel, idCancel);
    QElapsedTimer uhr;
    uhr.start();
    const bool ok = Abrechnungsimport::LadeAbrechnungsDatei(datei, modell, madat, dialoge);
    const qint64 import = uhr.restart();
    const bool gespeichert = Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(ordner.filePath(QStringLiteral("m.maa")), modell, madat, dialoge);
    const qint64 speichern = uhr.elapsed();
    std::printf("%d Lehrkräfte: Import %lld ms (%s, %d Fortschrittsschritte), Speichern %lld ms (%s)\n", lehrer, import, ok ? "ok" : "FEHLER",
                dialoge.Schritte, speichern, gespeichert ? "ok" : "FEHLER");
    return ok && gespeichert ? 0 : 1;
}
