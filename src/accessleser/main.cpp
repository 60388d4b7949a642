// zantor-accessleser: reads an Access file for the programs, in a process of its own (see Accessdatei.h).
//   zantor-accessleser DATEI --tabellen
//   zantor-accessleser DATEI --tabelle NAME
// The answer is binary, on standard output; the programs start it, a user never needs to.
#include "accessdatei/Accessdatei.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente << QFile::decodeName(argv[i]);
    QFile aus;
    if (!aus.open(stdout, QIODevice::WriteOnly))
        return 1;
    const int ergebnis = Accessdatei::Hilfsprogrammlauf(argumente, aus);
    if (ergebnis == 2)
        std::fputs("Aufruf: zantor-accessleser DATEI --tabellen | --tabelle NAME\n", stderr);
    return aus.flush() ? ergebnis : 1;
}
