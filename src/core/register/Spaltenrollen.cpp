#include "register/Spaltenrollen.h"

namespace Spaltenrollen {

namespace {

const QString StandardHinweis = QStringLiteral("Mehrarbeitsdaten");

} // namespace

tSpalten Bestimme(const std::function<QString(int)>& titel, int spaltenzahl, tSpalten bisher)
{
    struct Zuordnung {
        const char16_t* Titel;
        int tSpalten::*Feld;
    };
    static const Zuordnung zuordnung[] = {
        {u"Langname", &tSpalten::NN_S}, {u"Vorname", &tSpalten::VN_S},    {u"Geb.-Dat.", &tSpalten::GD_S}, {u"ZOF.-Nr.", &tSpalten::LN_S},
        {u"V.-Schl.", &tSpalten::VS_S}, {u"Su.", &tSpalten::SU_S},        {u"Status", &tSpalten::ST_S},    {u"SdU", &tSpalten::UV_S},
        {u"AAC", &tSpalten::AC_S},      {u"Hinweis(e)", &tSpalten::HW_S},
    };
    tSpalten s = bisher;
    for (const Zuordnung& z : zuordnung)
        s.*z.Feld = -1;
    for (int spalte = 1; spalte < spaltenzahl; ++spalte) {
        const QString text = titel(spalte);
        for (const Zuordnung& z : zuordnung)
            if (text == QString::fromUtf16(z.Titel))
                s.*z.Feld = spalte; // a later column of the same caption wins
    }
    return s;
}

std::vector<std::pair<int, QString>> Halbjahrestitel(const tMonate& monate)
{
    static const std::pair<int, const char16_t*> fest[] = {
        {0, u"#"},    {1, u"Langname"}, {2, u"Vorname"}, {3, u"Geb.-Dat."}, {4, u"ZOF.-Nr."},    {5, u"V.-Schl."},
        {18, u"Su."}, {19, u"Status"},  {20, u"SdU"},    {21, u"AAC"},      {22, u"Hinweis(e)"},
    };
    std::vector<std::pair<int, QString>> titel;
    for (const auto& [spalte, text] : fest)
        titel.emplace_back(spalte, QString::fromUtf16(text));
    tSpalten s;
    SetzeHalbjahresspalten(s);
    for (int i = 1; i <= 6; ++i) {
        titel.emplace_back(GMS(s, i), monate[static_cast<size_t>(i - 1)]);
        titel.emplace_back(GMS(s, i) + 1, QStringLiteral("M."));
    }
    return titel;
}

void SetzeHalbjahresspalten(tSpalten& s)
{
    s.M1S = 6;
    s.MonatsSpalten.reset();
    s.Merkmalsspalten.reset();
    for (int i = 1; i <= 6; ++i) {
        s.MonatsSpalten.set(static_cast<size_t>(GMS(s, i)));
        s.Merkmalsspalten.set(static_cast<size_t>(GMS(s, i) + 1));
    }
}

tVZTZ VZTZ(const QString& status)
{
    const bool tz = status.contains(QLatin1Char('T'));
    return {!tz, tz};
}

bool IstLAA(const QString& status)
{
    return status.contains(QLatin1Char('W'));
}

tZOFNrBV ZOFNrundBV(QString zofnr)
{
    tZOFNrBV ergebnis;
    ergebnis.ZOFNr = std::move(zofnr);
    ergebnis.ZOFNr.remove(QLatin1Char(' '));
    if (ergebnis.ZOFNr.isEmpty())
        return ergebnis;
    const QChar erstes = ergebnis.ZOFNr.at(0);
    if (QStringLiteral("ABCDEFGHJ").contains(erstes))
        ergebnis.BV = 1;
    else if (QStringLiteral("KLMNOPQRSTUVWXYZ").contains(erstes))
        ergebnis.BV = 2;
    return ergebnis;
}

QString Bereich(const tZOFNrBV& nummer, const tVZTZ& vztz)
{
    QString bereich;
    if (nummer.BV == 1 || vztz.IstVZ)
        bereich = QStringLiteral("A");
    if (nummer.BV == 2 && vztz.IstTZ)
        bereich = QStringLiteral("C");
    return bereich;
}

tEditor Editor(const tSpalten& s, int spaltenzahl, int spalte, int zeile)
{
    if (zeile <= 0 || spalte <= 0 || spalte >= spaltenzahl || spalte == s.SU_S || spalte == s.HW_S)
        return tEditor::Keiner;
    if (spalte == s.UV_S || spalte == s.AC_S)
        return tEditor::Kaestchen;
    if (spalte == s.GD_S)
        return tEditor::Datum;
    if (spalte == s.VS_S)
        return tEditor::Schluessel;
    if (spalte < 256 && s.MonatsSpalten.test(static_cast<size_t>(spalte)))
        return tEditor::Zahl;
    return tEditor::Text;
}

Qt::Alignment Ausrichtung(const tSpalten& s, int spalte, int zeile)
{
    if (zeile == 0 || spalte <= 0)
        return Qt::AlignLeft;
    if (spalte == s.SU_S || (spalte < 256 && s.MonatsSpalten.test(static_cast<size_t>(spalte))))
        return Qt::AlignRight;
    if (spalte == s.ST_S || spalte == s.UV_S || spalte == s.AC_S || (spalte < 256 && s.Merkmalsspalten.test(static_cast<size_t>(spalte))))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

Zeilensortierung::tArt Sortierung(const tSpalten& s, int spalte)
{
    using SortierArt = Zeilensortierung::tArt;
    if (spalte == s.GD_S)
        return SortierArt::Automatisch;
    if (spalte == 0 || spalte == s.VS_S || spalte == s.SU_S || spalte == s.ST_S || spalte == s.UV_S || spalte == s.AC_S ||
        (spalte < 256 && s.MonatsSpalten.test(static_cast<size_t>(spalte))))
        return SortierArt::Numerisch;
    return SortierArt::TextOhneGrossKlein;
}

bool IstSortierbar(const tSpalten& s, int spaltenzahl, int spalte)
{
    if (spalte < 0 || spalte >= spaltenzahl)
        return false;
    if (s.VS_S >= 0 && s.SU_S >= 0)
        return !(spalte > s.VS_S && spalte < s.SU_S);
    return !(spalte < 256 && (s.MonatsSpalten.test(static_cast<size_t>(spalte)) || s.Merkmalsspalten.test(static_cast<size_t>(spalte))));
}

QString Hinweis(const tSpalten& s, int spalte, int zeile)
{
    if (spalte == 0)
        return zeile == 0 ? QStringLiteral("Rechtsklick: Datensätze markieren") : StandardHinweis;
    if (spalte == s.NN_S)
        return QStringLiteral("Nachname der Lehrkraft");
    if (spalte == s.VN_S)
        return QStringLiteral("Vorname der Lehrkraft");
    if (spalte == s.GD_S)
        return QStringLiteral("Geburtsdatum der Lehrkraft");
    if (spalte == s.LN_S)
        return QStringLiteral("Personalnummer beim ZOF der Lehrkraft");
    if (spalte == s.VS_S)
        return QStringLiteral("Vergütungsschlüssel der Lehrkraft");
    if (spalte == s.SU_S)
        return QStringLiteral("Summe der Mehrarbeitsstunden im Abrechnungszeitraum ");
    if (spalte == s.ST_S)
        return QStringLiteral("Status der Lehrkraft: T=Teilzeit, V=Vollzeit, W=Lehramtsanwärter");
    if (spalte == s.UV_S)
        return QStringLiteral("SdU = Mehrarbeit zur Sicherung der Unterrichtsversorgung");
    if (spalte == s.AC_S)
        return QStringLiteral("AAC = Mehrarbeit im Rahmen des Landesprogramms \"Ankommen und Aufholen nach Corona\"");
    if (spalte == s.HW_S)
        return QStringLiteral("Hinweise zum Export der Mehrarbeitsdaten");
    return StandardHinweis;
}

} // namespace Spaltenrollen
