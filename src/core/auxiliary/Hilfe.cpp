#include "auxiliary/Hilfe.h"

#include "platform/Dateinamen.h"

namespace Hilfe {

QString Seite(const QString& thema)
{
    return thema.trimmed().toLower() + QStringLiteral(".htm");
}

QString Webadresse(const QString& programmname, const QString& thema)
{
    return (Server + QLatin1Char('/') + programmname + QStringLiteral("/hilfe/index.html") + QLatin1Char('?') + thema + QStringLiteral(".htm"))
        .toLower();
}

QString Hilfedatei(const QString& hilfeOrdner)
{
    return hilfeOrdner.isEmpty() ? QString() : Dateinamen::FindeOhneGrossKlein(hilfeOrdner, Dateinamen::Hilfedatei());
}

tHilfeZiel Ziel(const QString& thema, int helpModus, const QString& hilfeOrdner, const QString& programmname)
{
    tHilfeZiel ziel;
    // In other modes Datei stays empty, so the next check picks the web address just as for a
    // missing file.
    if (helpModus == 0)
        ziel.Datei = Hilfedatei(hilfeOrdner);
    if (!ziel.Datei.isEmpty())
        ziel.Seite = Seite(thema);
    else
        ziel.Webadresse = Webadresse(programmname, thema);
    return ziel;
}

QStringList Dokumente(const QString& liste)
{
    // "a.pdf; ;b.pdf" gives a.pdf and b.pdf; an empty list becomes ";" and gives no documents.
    QString text = liste.trimmed();
    if (!text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    QStringList dokumente;
    qsizetype beginn = 0;
    for (qsizetype ende = text.indexOf(QLatin1Char(';')); ende >= 0; ende = text.indexOf(QLatin1Char(';'), beginn)) {
        const QString stueck = text.mid(beginn, ende - beginn).trimmed();
        if (!stueck.isEmpty())
            dokumente << stueck;
        beginn = ende + 1;
    }
    return dokumente;
}

} // namespace Hilfe
