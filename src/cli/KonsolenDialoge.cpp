#include "KonsolenDialoge.h"

#include "app/Auswahl.h"
#include "basis/TextRoutinen.h"

#include <QStringList>

void KonsolenDialoge::Melde(const QString& text)
{
    // A terminal takes a bare carriage return as "back to the start of the line": every line break is a
    // line feed here.
    // Blank lines that set a dialog's parts apart only stretch a terminal's message.
    // No control character from a file or a helper reaches the terminal, and no message of megabytes.
    QString zeilen = Meldungen::Zeilenumbrueche(TextRoutinen::Sichtbar(text, 4000));
    while (zeilen.contains(QStringLiteral("\n\n")))
        zeilen.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    std::fputs(zeilen.toUtf8().constData(), m_ausgabe);
    std::fputc('\n', m_ausgabe);
    std::fflush(m_ausgabe);
}

static QString Zusammen(const QString& titel, const QString& anweisung, const QString& inhalt)
{
    QStringList teile;
    for (const QString& t : {titel, anweisung, QString(inhalt).replace(QLatin1Char('~'), QLatin1Char('\n'))})
        if (!t.isEmpty())
            teile << t;
    return teile.join(QStringLiteral(": "));
}

int KonsolenDialoge::ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType, TMsgDlgButtons knoepfe)
{
    Melde(Zusammen(titel, anweisung, inhalt));
    // A plain notice is acknowledged; a question gets no answer that would make the program act.
    if (knoepfe == TMsgDlgButtons{mbOK})
        return idOK;
    return idCancel;
}

int KonsolenDialoge::ZeigeWahl(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType, const QString&, int, int)
{
    Melde(Zusammen(titel, anweisung, inhalt));
    return idCancel;
}

tAuswahlAntwort KonsolenDialoge::FuehreAuswahl(AuswahlModell&, const tAuswahlParameter& parameter, int)
{
    Melde(QStringLiteral("Auswahl nicht möglich ohne Benutzer: ") + parameter.Titel);
    return {tAuswahlAusgang::Abgebrochen, -1};
}
