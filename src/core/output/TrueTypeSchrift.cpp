#include "output/TrueTypeSchrift.h"

#include "output/PdfSchreiber.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>

namespace {

quint16 U16(const QByteArray& b, qsizetype i)
{
    return i >= 0 && i + 2 <= b.size() ? quint16((quint8(b[i]) << 8) | quint8(b[i + 1])) : 0;
}
qint16 S16(const QByteArray& b, qsizetype i) { return static_cast<qint16>(U16(b, i)); }
quint32 U32(const QByteArray& b, qsizetype i) { return (quint32(U16(b, i)) << 16) | U16(b, i + 2); }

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
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("Die Schrift ") + pfad + QStringLiteral(" kann nicht gelesen werden: ") + datei.errorString();
        return nullptr;
    }
    return AusDaten(datei.readAll(), fehler);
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
    s->m_post = tabelle("post");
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
        const qsizetype enden = t + 14, anfaenge = enden + 2 * segmente + 2, deltas = anfaenge + 2 * segmente,
                        versaetze = deltas + 2 * segmente;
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

/** A character map of the pairs (glyph, character): format 4 for the basic plane, format 12 for all. */
QByteArray Zeichenkarte(std::vector<std::pair<int, char32_t>> paare)
{
    std::sort(paare.begin(), paare.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    paare.erase(std::unique(paare.begin(), paare.end(), [](const auto& a, const auto& b) { return a.second == b.second; }), paare.end());
    std::vector<std::pair<int, char32_t>> basis;
    for (const auto& p : paare)
        if (p.second < 0xFFFF)
            basis.push_back(p);
    // Format 4: one segment per character, and the closing segment.
    const auto segmente = quint16(basis.size() + 1);
    QByteArray f4;
    Haenge16An(f4, 4);
    Haenge16An(f4, quint16(16 + 8 * segmente));
    Haenge16An(f4, 0);
    quint16 potenz = 1, stufe = 0;
    while (potenz * 2 <= segmente) {
        potenz *= 2;
        ++stufe;
    }
    Haenge16An(f4, quint16(2 * segmente));
    Haenge16An(f4, quint16(2 * potenz));
    Haenge16An(f4, stufe);
    Haenge16An(f4, quint16(2 * segmente - 2 * potenz));
    for (const auto& p : basis)
        Haenge16An(f4, quint16(p.second));
    Haenge16An(f4, 0xFFFF);
    Haenge16An(f4, 0);
    for (const auto& p : basis)
        Haenge16An(f4, quint16(p.second));
    Haenge16An(f4, 0xFFFF);
    for (const auto& p : basis)
        Haenge16An(f4, quint16(p.first - int(p.second)));
    Haenge16An(f4, 1);
    for (int i = 0; i < segmente; ++i)
        Haenge16An(f4, 0);
    const bool weiter = basis.size() < paare.size();
    QByteArray f12;
    if (weiter) {
        Haenge16An(f12, 12);
        Haenge16An(f12, 0);
        Haenge32An(f12, quint32(16 + 12 * paare.size()));
        Haenge32An(f12, 0);
        Haenge32An(f12, quint32(paare.size()));
        for (const auto& p : paare) {
            Haenge32An(f12, p.second);
            Haenge32An(f12, p.second);
            Haenge32An(f12, quint32(p.first));
        }
    }
    QByteArray karte;
    Haenge16An(karte, 0);
    Haenge16An(karte, weiter ? 2 : 1);
    const quint32 anfang = weiter ? 20 : 12;
    Haenge16An(karte, 3);
    Haenge16An(karte, 1);
    Haenge32An(karte, anfang);
    if (weiter) {
        Haenge16An(karte, 3);
        Haenge16An(karte, 10);
        Haenge32An(karte, anfang + quint32(f4.size()));
    }
    return karte + f4 + f12;
}

} // namespace

QByteArray TrueTypeSchrift::Teilmenge(const std::vector<bool>& benutzt, const std::vector<std::pair<int, char32_t>>& zeichen) const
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
        const quint32 a = Anfang(g), e = Anfang(g + 1);
        if (e - a < 10 || S16(m_glyf, a) >= 0)
            continue;
        // A composite glyph: flags, glyph number, arguments and scale per part.
        qsizetype p = a + 10;
        for (;;) {
            if (p + 4 > qsizetype(e))
                break;
            const quint16 flags = U16(m_glyf, p), teil = U16(m_glyf, p + 2);
            if (teil < m_glyphenzahl && !behalten[teil]) {
                behalten[teil] = true;
                offen.push_back(teil);
            }
            p += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8)
                p += 2;
            else if (flags & 0x40)
                p += 4;
            else if (flags & 0x80)
                p += 8;
            if (!(flags & 0x20))
                break;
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
    QByteArray kopf = m_kopf;
    Setze32(kopf, 8, 0);
    Setze16(kopf, 50, 1);
    std::vector<std::pair<QByteArray, QByteArray>> tabellen{{"head", kopf}, {"hhea", m_hkopf}, {"maxp", m_maxp},
                                                            {"hmtx", m_hmtx}, {"loca", neuLoca}, {"glyf", neuGlyf}};
    for (const auto& t : m_hinting)
        tabellen.push_back(t);
    if (!zeichen.empty()) {
        tabellen.emplace_back("cmap", Zeichenkarte(zeichen));
        if (!m_os2.isEmpty())
            tabellen.emplace_back("OS/2", m_os2);
        if (m_post.size() >= 32) {
            QByteArray post = m_post.left(32); // without glyph names
            Setze32(post, 0, 0x00030000);
            tabellen.emplace_back("post", post);
        }
    }
    return Schriftdatei(0x00010000, std::move(tabellen));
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
        if (benutzt[size_t(g)])
            {
            breiten += QByteArray::number(g) + " [";
            PdfSchreiber::HaengeZahlAn(breiten, Vorschub(g));
            breiten += "] ";
        }
    return breiten + ']';
}

QByteArray TrueTypeSchrift::Unicodekarte(const std::vector<std::pair<int, char32_t>>& paare, bool zweiBytes)
{
    // The way back from glyphs to text, for search, copy and extraction.
    const int stellen = zweiBytes ? 4 : 2;
    auto hex = [](quint32 wert, int stellen) { return QByteArray::number(wert, 16).toUpper().rightJustified(stellen, '0'); };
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
