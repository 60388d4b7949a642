// Writes a register file as the program saves one, for the benchmarks that start from a file on disk:
//
//   bench_registerdatei ZEILEN DATEI
//
// ZEILEN teachers in the 23 columns of the register: names, birth date, personnel number, six months of
// hours and marks, the include and SdU boxes and a hint of about 40 characters; encrypted with the file key of the
// key file (ZANTOR_SCHLUESSEL or the one beside the program's data), as every register is.
#include "Beispielregister.h"
#include "auxiliary/DateiVerschluesselung.h"
#include "platform/Dateirechte.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("bench_registerdatei ZEILEN DATEI\n", stderr);
        return 2;
    }
    const int zeilen = QByteArray(argv[1]).toInt();
    const auto schluessel = Registerschluessel();
    if (!schluessel)
        return 1;
    QString fehler;
    RegisterModell modell;
    FuelleBeispielregister(modell, zeilen);
    const auto geheim = DateiVerschluesselung::Verschluessele(Mehrarbeitsdatei::SchreibeKlartext(modell), *schluessel, &fehler);
    if (!geheim || !Dateirechte::SpeichereErsetzend(QString::fromLocal8Bit(argv[2]), *geheim, fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    return 0;
}
