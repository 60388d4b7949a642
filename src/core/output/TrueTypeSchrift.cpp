#include "output/TrueTypeSchrift.h"
#include "output/PdfZahl.h"

#include "basis/DateiRoutinen.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <map>

namespace {

quint16 U16(const QByteArray& b, qsizetype i)
{
    return i >= 0 && i + 2 <= b.size() ? quint16((quint8(b[i]) << 8) | quint8(b[i + 1])) : 0;
}
qint16 S16(const QByteArray& b, qsizetype i)
{
    return static_cast<qint16>(U16(b, i));
}
quint32 U32(const QByteArray& b, qsizetype i)
{
    return (quint32(U16(b, i)) << 16) | U16(b, i + 2);
}

void Setze16(QByteArray& b, qsizetype i, quint16 v)
{
    b[i] = char(v >> 8);
    b[i + 1] = char(v & 0xFF);
}
void Setze32(QByteArray& b, qsizetype i, quint32 v)
{
    Setze16(b, i, quint16(v >> 16));
    Setze16(b, i + 2, quint16(v & 0xFFFF));
}
void Haenge16An(QByteArray& b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}
void Haenge32An(QByteArray& b, quint32 v)
{
    Haenge16An(b, quint16(v >> 16));
    Haenge16An(b, quint16(v & 0xFFFF));
}

quint32 Pruefsumme(const QByteArray& b)
{
    quint32 summe = 0;
    for (qsizetype i = 0; i < b.size(); i += 4) {
        quint32 wort = 0;
        for (int k = 0; k < 4; ++k)
            wort = (wort << 8) | (i + k < b.size() ? quint8(b[i + k]) : 0);
        summe += wort;
    }
    return summe;
}

/** An sfnt font file of the given tables (each tag four characters). */
QByteArray Schriftdatei(quint32 version, std::vector<std::pair<QByteArray, QByteArray>> tabellen)
{
    std::sort(tabellen.begin(), tabellen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto n = static_cast<quint16>(tabellen.size());
    quint16 potenz = 1, stufe = 0;
    while (potenz * 2 <= n) {
        potenz *= 2;
        ++stufe;
    }
    QByteArray datei;
    Haenge32An(datei, version);
    Haenge16An(datei, n);
    Haenge16An(datei, quint16(potenz * 16));
    Haenge16An(datei, stufe);
    Haenge16An(datei, quint16(n * 16 - potenz * 16));
    quint32 stelle = 12 + 16u * n;
    qsizetype kopfStelle = -1;
    for (const auto& [name, daten] : tabellen) {
        datei.append(name.left(4));
        Haenge32An(datei, Pruefsumme(daten));
        Haenge32An(datei, stelle);
        Haenge32An(datei, quint32(daten.size()));
        if (name == "head")
            kopfStelle = stelle;
        stelle += quint32((daten.size() + 3) & ~3);
    }
    for (const auto& [name, daten] : tabellen) {
        datei.append(daten);
        datei.append(QByteArray((4 - daten.size() % 4) % 4, '\0'));
    }
    if (kopfStelle >= 0)
        Setze32(datei, kopfStelle + 8, 0xB1B0AFBAu - Pruefsumme(datei));
    return datei;
}

/** Letters, digits and "-" of a name, as a PDF name may hold them without escapes. */
QByteArray Namensteil(const QByteArray& roh)
{
    QByteArray name = roh;
    name.removeIf([](char c) { return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'); });
    return name;
}

/** The PostScript name (name 6) of a font's name table. */
QByteArray PostScriptName(const QByteArray& tabelle)
{
    const int anzahl = U16(tabelle, 2);
    const qsizetype texte = U16(tabelle, 4);
    for (int i = 0; i < anzahl; ++i) {
        const qsizetype r = 6 + 12 * i;
        if (U16(tabelle, r + 6) != 6)
            continue;
        const quint16 plattform = U16(tabelle, r);
        const qsizetype laenge = U16(tabelle, r + 8), stelle = texte + U16(tabelle, r + 10);
        if (stelle + laenge > tabelle.size())
            continue;
        QByteArray name;
        if (plattform == 3 || plattform == 0) {
            for (qsizetype k = 0; k + 1 < laenge; k += 2)
                name += char(U16(tabelle, stelle + k) & 0x7F);
        } else {
            name = tabelle.mid(stelle, laenge);
        }
        name = Namensteil(name);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

} // namespace

std::shared_ptr<const TrueTypeSchrift> TrueTypeSchrift::AusDatei(const QString& pfad, QString& fehler)
{
    // A font with every script of the world has some tens of megabytes; a device or a planted giant at a
    // font's name is not read.
    QString grund;
    auto daten = DateiRoutinen::LiesBegrenzt(pfad, HoechsteDateigroesse, grund);
    if (!daten) {
        fehler = QStringLiteral("Die Schrift ") + pfad + QStringLiteral(" kann nicht gelesen werden: ") + grund;
        return nullptr;
    }
    return AusDaten(*daten, fehler);
}

std::shared_ptr<const TrueTypeSchrift> TrueTypeSchrift::AusDaten(const QByteArray& daten, QString& fehler)
{
    const quint32 version = U32(daten, 0);
    if (version != 0x00010000u && version != 0x74727565u) { // 'true' on older Apple fonts
        fehler = QStringLiteral("keine TrueType-Schrift");
        return nullptr;
    }
    const int anzahl = U16(daten, 4);
    auto tabelle = [&](const char* tag) -> QByteArray {
        for (int i = 0; i < anzahl; ++i) {
            const qsizetype r = 12 + 16 * i;
            if (daten.mid(r, 4) != QByteArray(tag, 4))
                continue;
            const quint32 stelle = U32(daten, r + 8), laenge = U32(daten, r + 12);
            if (quint64(stelle) + laenge > quint64(daten.size()))
                return {};
            return daten.mid(stelle, laenge);
        }
        return {};
    };
    return AusTabellen(tabelle, fehler);
}

std::shared_ptr<const TrueTypeSchrift> TrueTypeSchrift::AusTabellen(const std::function<QByteArray(const char*)>& tabelle, QString& fehler)
{
    std::shared_ptr<TrueTypeSchrift> s(new TrueTypeSchrift);
    s->m_kopf = tabelle("head");
    s->m_hkopf = tabelle("hhea");
    s->m_maxp = tabelle("maxp");
    s->m_hmtx = tabelle("hmtx");
    s->m_loca = tabelle("loca");
    s->m_glyf = tabelle("glyf");
    s->m_os2 = tabelle("OS/2");
    s->m_cmap = tabelle("cmap");
    for (const char* name : {"cvt ", "fpgm", "prep"}) {
        const QByteArray daten = tabelle(name);
        if (!daten.isEmpty())
            s->m_hinting.emplace_back(name, daten);
    }
    s->m_name = PostScriptName(tabelle("name"));
    if (s->m_name.isEmpty())
        s->m_name = "Schrift";
    // A variable font would show its default outlines for every style.
    if (!tabelle("fvar").isEmpty()) {
        fehler = QStringLiteral("variable Schrift");
        return nullptr;
    }
    if (!s->Pruefe(fehler))
        return nullptr;
    return s;
}

bool TrueTypeSchrift::Pruefe(QString& fehler)
{
    m_glyphenzahl = U16(m_maxp, 4);
    m_einheiten = U16(m_kopf, 18);
    m_metriken = U16(m_hkopf, 34);
    m_langeLoca = S16(m_kopf, 50) != 0;
    bool ok = m_kopf.size() >= 54 && m_hkopf.size() >= 36 && m_glyphenzahl > 0 && m_einheiten >= 16 && m_metriken > 0 &&
              m_hmtx.size() >= 4 * m_metriken && !m_glyf.isEmpty() && m_loca.size() >= (m_glyphenzahl + 1) * (m_langeLoca ? 4 : 2);
    // The glyph table must be where its index says.
    quint32 vorher = 0;
    for (int g = 0; ok && g <= m_glyphenzahl; ++g) {
        const quint32 stelle = Anfang(g);
        ok = stelle >= vorher && stelle <= quint32(m_glyf.size());
        vorher = stelle;
    }
    if (!ok) {
        fehler = QStringLiteral("keine brauchbare TrueType-Schrift");
        return false;
    }
    // A font whose licence forbids embedding must not go into a file.
    if ((U16(m_os2, 8) & 0x000F) == 0x0002) {
        fehler = QStringLiteral("Schrift darf nicht eingebettet werden");
        return false;
    }
    // The character map: Unicode with every plane first, then the basic plane.
    int bester = 0;
    const int tabellen = U16(m_cmap, 2);
    for (int i = 0; i < tabellen; ++i) {
        const qsizetype r = 4 + 8 * i;
        const quint16 plattform = U16(m_cmap, r), kodierung = U16(m_cmap, r + 2);
        const qsizetype stelle = U32(m_cmap, r + 4);
        const int format = U16(m_cmap, stelle);
        const bool unicode = plattform == 0 || (plattform == 3 && (kodierung == 1 || kodierung == 10));
        if (!unicode || (format != 4 && format != 12))
            continue;
        const int guete = format == 12 ? 2 : 1;
        if (guete > bester) {
            bester = guete;
            m_cmapFormat = format;
            m_cmapStelle = stelle;
        }
    }
    return true;
}

quint32 TrueTypeSchrift::Anfang(int glyphe) const
{
    return m_langeLoca ? U32(m_loca, 4 * glyphe) : 2u * U16(m_loca, 2 * glyphe);
}

quint16 TrueTypeSchrift::Glyphe(char32_t zeichen) const
{
    const qsizetype t = m_cmapStelle;
    quint32 glyphe = 0;
    if (m_cmapFormat == 12) {
        qsizetype unten = 0, oben = qsizetype(U32(m_cmap, t + 12));
        while (unten < oben) {
            const qsizetype mitte = (unten + oben) / 2;
            const qsizetype g = t + 16 + 12 * mitte;
            if (zeichen < U32(m_cmap, g))
                oben = mitte;
            else if (zeichen > U32(m_cmap, g + 4))
                unten = mitte + 1;
            else {
                glyphe = U32(m_cmap, g + 8) + (zeichen - U32(m_cmap, g));
                break;
            }
        }
    } else if (m_cmapFormat == 4 && zeichen <= 0xFFFF) {
        const qsizetype segmente = U16(m_cmap, t + 6) / 2;
        const qsizetype enden = t + 14, anfaenge = enden + 2 * segmente + 2, deltas = anfaenge + 2 * segmente, versaetze = deltas + 2 * segmente;
        qsizetype unten = 0, oben = segmente;
        while (unten < oben) {
            const qsizetype mitte = (unten + oben) / 2;
            if (U16(m_cmap, enden + 2 * mitte) < zeichen)
                unten = mitte + 1;
            else
                oben = mitte;
        }
        if (unten < segmente && U16(m_cmap, anfaenge + 2 * unten) <= zeichen) {
            const quint16 delta = U16(m_cmap, deltas + 2 * unten), versatz = U16(m_cmap, versaetze + 2 * unten);
            if (versatz == 0) {
                glyphe = (zeichen + delta) & 0xFFFF;
            } else {
                const qsizetype stelle = versaetze + 2 * unten + versatz + 2 * (zeichen - U16(m_cmap, anfaenge + 2 * unten));
                const quint16 g = U16(m_cmap, stelle);
                glyphe = g ? (g + delta) & 0xFFFF : 0;
            }
        }
    }
    return glyphe < quint32(m_glyphenzahl) ? quint16(glyphe) : 0;
}

double TrueTypeSchrift::Vorschub(int glyphe) const
{
    const int i = std::clamp(glyphe, 0, m_metriken - 1);
    return U16(m_hmtx, 4 * i) * 1000.0 / m_einheiten;
}

TrueTypeSchrift::tMasse TrueTypeSchrift::Masse() const
{
    const double faktor = 1000.0 / m_einheiten;
    tMasse m;
    m.Links = S16(m_kopf, 36) * faktor;
    m.Unten = S16(m_kopf, 38) * faktor;
    m.Rechts = S16(m_kopf, 40) * faktor;
    m.Oben = S16(m_kopf, 42) * faktor;
    m.Aufstieg = S16(m_hkopf, 4) * faktor;
    m.Abstieg = S16(m_hkopf, 6) * faktor;
    m.Versalhoehe = U16(m_os2, 0) >= 2 && m_os2.size() >= 90 ? S16(m_os2, 88) * faktor : m.Aufstieg;
    return m;
}

namespace {

/** The bytes of one part of a composite glyph: flags, glyph number, arguments and scale as the flags say. */
qsizetype Teillaenge(quint16 flags)
{
    qsizetype laenge = 4 + ((flags & 0x1) ? 4 : 2);
    if (flags & 0x8)
        laenge += 2;
    else if (flags & 0x40)
        laenge += 4;
    else if (flags & 0x80)
        laenge += 8;
    return laenge;
}

/**
 * A glyph without its hinting instructions: the compact subset carries no hinting programs, and a PDF is
 * printed and shown at resolutions that need none. `letzterTeil` is where the last part of a composite
 * glyph begins (its flags), -1 for a simple glyph.
 */
void OhneHinting(QByteArray& glyphe, qsizetype letzterTeil)
{
    if (glyphe.size() < 12)
        return;
    const qint16 konturen = S16(glyphe, 0);
    if (konturen >= 0) {
        const qsizetype stelle = 10 + 2 * qsizetype(konturen);
        const quint16 laenge = U16(glyphe, stelle);
        if (stelle + 2 + laenge <= glyphe.size()) {
            glyphe.remove(stelle + 2, laenge);
            Setze16(glyphe, stelle, 0);
        }
        return;
    }
    if (letzterTeil < 0)
        return;
    const quint16 flags = U16(glyphe, letzterTeil);
    if (!(flags & 0x100) || (flags & 0x20))
        return;
    const qsizetype ende = letzterTeil + Teillaenge(flags);
    if (ende <= glyphe.size()) {
        glyphe.truncate(ende);
        Setze16(glyphe, letzterTeil, quint16(flags & ~0x100));
    }
}

} // namespace

std::vector<std::pair<quint16, qsizetype>> TrueTypeSchrift::Teile(int glyphe) const
{
    std::vector<std::pair<quint16, qsizetype>> teile;
    const quint32 a = Anfang(glyphe), e = Anfang(glyphe + 1);
    if (e < a || e - a < 10 || S16(m_glyf, a) >= 0)
        return teile;
    // A composite glyph: flags, glyph number, arguments and scale per part.
    qsizetype p = a + 10;
    for (;;) {
        if (p + 4 > qsizetype(e))
            break;
        const quint16 flags = U16(m_glyf, p), teil = U16(m_glyf, p + 2);
        if (teil < m_glyphenzahl)
            teile.emplace_back(teil, p + 2);
        p += Teillaenge(flags);
        if (!(flags & 0x20))
            break;
    }
    return teile;
}

std::vector<std::pair<QByteArray, QByteArray>> TrueTypeSchrift::Grundtabellen(QByteArray kopf, QByteArray hkopf, QByteArray maxp, QByteArray hmtx,
                                                                              QByteArray loca, QByteArray glyf, bool hinting) const
{
    Setze32(kopf, 8, 0);
    Setze16(kopf, 50, 1);
    std::vector<std::pair<QByteArray, QByteArray>> tabellen{{"head", kopf}, {"hhea", hkopf}, {"maxp", maxp},
                                                            {"hmtx", hmtx}, {"loca", loca},  {"glyf", glyf}};
    if (hinting)
        for (const auto& t : m_hinting)
            tabellen.push_back(t);
    return tabellen;
}

QByteArray TrueTypeSchrift::Teilmenge(const std::vector<bool>& benutzt) const
{
    std::vector<bool> behalten(size_t(m_glyphenzahl), false);
    std::vector<int> offen;
    for (int g = 0; g < m_glyphenzahl && g < int(benutzt.size()); ++g)
        if (benutzt[size_t(g)]) {
            behalten[size_t(g)] = true;
            offen.push_back(g);
        }
    behalten[0] = true; // .notdef is always part of a font
    while (!offen.empty()) {
        const int g = offen.back();
        offen.pop_back();
        for (const auto& [teil, stelle] : Teile(g))
            if (!behalten[teil]) {
                behalten[teil] = true;
                offen.push_back(teil);
            }
    }
    QByteArray neuGlyf, neuLoca;
    for (int g = 0; g < m_glyphenzahl; ++g) {
        Haenge32An(neuLoca, quint32(neuGlyf.size()));
        if (behalten[size_t(g)]) {
            neuGlyf.append(m_glyf.mid(Anfang(g), Anfang(g + 1) - Anfang(g)));
            neuGlyf.append(QByteArray((4 - neuGlyf.size() % 4) % 4, '\0'));
        }
    }
    Haenge32An(neuLoca, quint32(neuGlyf.size()));
    return Schriftdatei(0x00010000, Grundtabellen(m_kopf, m_hkopf, m_maxp, m_hmtx, neuLoca, neuGlyf, true));
}

QByteArray TrueTypeSchrift::DichteTeilmenge(const std::vector<quint16>& glyphen) const
{
    std::vector<quint16> alt = glyphen.empty() ? std::vector<quint16>{0} : glyphen;
    std::map<quint16, quint16> neu;
    for (size_t i = 0; i < alt.size(); ++i)
        neu.emplace(alt[i], quint16(i));
    QByteArray glyf, loca, hmtx;
    for (size_t i = 0; i < alt.size(); ++i) {
        const int g = alt[i];
        QByteArray daten = m_glyf.mid(Anfang(g), Anfang(g + 1) - Anfang(g));
        // The parts of a composite glyph come along under numbers of this file.
        const auto teile = Teile(g);
        for (const auto& [teil, stelle] : teile) {
            auto it = neu.find(teil);
            if (it == neu.end()) {
                it = neu.emplace(teil, quint16(alt.size())).first;
                alt.push_back(teil);
            }
            Setze16(daten, stelle - Anfang(g), it->second);
        }
        OhneHinting(daten, teile.empty() ? -1 : teile.back().second - Anfang(g) - 2);
        Haenge32An(loca, quint32(glyf.size()));
        glyf.append(daten);
        glyf.append(QByteArray((4 - glyf.size() % 4) % 4, '\0'));
        const int m = std::min(g, m_metriken - 1);
        Haenge16An(hmtx, U16(m_hmtx, 4 * m));
        Haenge16An(hmtx, g < m_metriken ? U16(m_hmtx, 4 * g + 2) : U16(m_hmtx, 4 * m_metriken + 2 * (g - m_metriken)));
    }
    Haenge32An(loca, quint32(glyf.size()));
    QByteArray hkopf = m_hkopf, maxp = m_maxp;
    Setze16(hkopf, 34, quint16(alt.size()));
    Setze16(maxp, 4, quint16(alt.size()));
    return Schriftdatei(0x00010000, Grundtabellen(m_kopf, hkopf, maxp, hmtx, loca, glyf, false));
}

QByteArray TrueTypeSchrift::Teilmengenname(const std::vector<bool>& benutzt) const
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(m_name);
    for (int g = 0; g < m_glyphenzahl && g < int(benutzt.size()); ++g)
        if (benutzt[size_t(g)])
            hash.addData(QByteArray::number(g) + ',');
    const QByteArray summe = hash.result();
    QByteArray name;
    for (int i = 0; i < 6; ++i)
        name += char('A' + quint8(summe[i]) % 26);
    return name + '+' + m_name;
}

QByteArray TrueTypeSchrift::Breitenliste(const std::vector<bool>& benutzt) const
{
    QByteArray breiten = "[";
    for (int g = 0; g < m_glyphenzahl && g < int(benutzt.size()); ++g)
        if (benutzt[size_t(g)]) {
            breiten += QByteArray::number(g) + " [";
            PdfZahl::HaengeAn(breiten, Vorschub(g));
            breiten += "] ";
        }
    return breiten + ']';
}

QByteArray TrueTypeSchrift::Unicodekarte(const std::vector<std::pair<int, char32_t>>& paare, bool zweiBytes)
{
    // The way back from glyphs to text, for search, copy and extraction.
    const int stellen = zweiBytes ? 4 : 2;
    auto hex = [](quint32 wert, int anzahl) {
        static constexpr char ziffern[] = "0123456789ABCDEF";
        QByteArray text(anzahl, '0');
        for (int i = anzahl - 1; i >= 0 && wert; --i, wert >>= 4)
            text[i] = ziffern[wert & 0xF];
        return text;
    };
    auto utf16 = [&hex](char32_t c) {
        if (c < 0x10000)
            return hex(c, 4);
        return hex(0xD800 + ((c - 0x10000) >> 10), 4) + hex(0xDC00 + ((c - 0x10000) & 0x3FF), 4);
    };
    QByteArray karte = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<" +
                       hex(0, stellen) + "> <" + QByteArray(stellen, 'F') + ">\nendcodespacerange\n";
    for (size_t i = 0; i < paare.size(); i += 100) {
        const size_t bis = std::min(paare.size(), i + 100);
        karte += QByteArray::number(qulonglong(bis - i)) + " beginbfchar\n";
        for (size_t k = i; k < bis; ++k)
            karte += '<' + hex(quint32(paare[k].first), stellen) + "> <" + utf16(paare[k].second) + ">\n";
        karte += "endbfchar\n";
    }
    karte += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return karte;
}
