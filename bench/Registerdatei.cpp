// Writes a register file as the program saves one, for the benchmarks that start from a file on disk:
//
//   bench_registerdatei ZEILEN DATEI
//
// ZEILEN teachers in the 23 columns of the register: names, birth date, personnel number, six months of
// hours and marks, the include box and a hint of about 40 characters; encrypted with the file key of the
// key file (ZANTOR_SCHLUESSEL or the one beside the program's data), as every register is.
#include "auxiliary/DateiVerschluesselung.h"
#include "auxiliary/Schluesseleinstellungen.h"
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
    QString fehler;
    const auto schluessel = Schluesseleinstellungen::Lade(Schluesseleinstellungen::Pfad(), fehler);
    if (!schluessel) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    RegisterModell modell;
    RegisterModell::tNeuerStand neu(modell);
    modell.SetUpsgMA({QStringLiteral("26/05"), QStringLiteral("26/06"), QStringLiteral("26/07"), QStringLiteral("26/08"), QStringLiteral("26/09"),
                      QStringLiteral("26/10")},
                     0);
    modell.SetzeZeilenzahl(zeilen + 1);
    const tSpalten& s = modell.Spalten();
    static const char16_t* const vornamen[] = {u"Jürgen", u"Zoë", u"Łukasz", u"Ayşe", u"Αλέξανδρος", u"Мария", u"Nguyễn"};
    for (int z = 1; z <= zeilen; ++z) {
        modell.SetzeKaestchen(0, z, true);
        modell.SetzeZelle(s.NN_S, z, QStringLiteral("Müller-Lüdenscheidt %1").arg(z));
        modell.SetzeZelle(s.VN_S, z, QString::fromUtf16(vornamen[z % 7]));
        modell.SetzeZelle(s.GD_S, z, QStringLiteral("01.02.1970"));
        modell.SetzeZelle(s.LN_S, z, QStringLiteral("B1234565"));
        modell.SetzeZelle(s.VS_S, z, QStringLiteral("1"));
        for (int i = 1; i <= 6; ++i) {
            modell.SetzeZelle(modell.GMS(i), z, QStringLiteral("%1,5").arg(i));
            modell.SetzeZelle(modell.GMS(i) + 1, z, QStringLiteral("A"));
        }
        modell.SetzeZelle(s.HW_S, z, QStringLiteral("Export nach <ZOF_SdU_Müller_%1.pdf>").arg(z, 6, 10, QLatin1Char('0')));
    }
    const auto geheim = DateiVerschluesselung::Verschluessele(Mehrarbeitsdatei::SchreibeKlartext(modell), schluessel->Dateischluessel, &fehler);
    if (!geheim || !Dateirechte::SpeichereErsetzend(QString::fromLocal8Bit(argv[2]), *geheim, fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    return 0;
}
