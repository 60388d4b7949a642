#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct hb_face_t;
struct hb_font_t;

/**
 * A TrueType font (glyf outlines) as a PDF embeds it: glyphs looked up by character, advances and the
 * figures of a font descriptor, and a subset of the glyphs used (HarfBuzz reads and subsets the font). Read
 * from the font's tables alone, so it works without a display and without the platform's font machinery.
 */
class TrueTypeSchrift {
public:
    ~TrueTypeSchrift();
    /** Reads a font file; nothing with `fehler` set when it is no single TrueType font that may be embedded. */
    static std::shared_ptr<const TrueTypeSchrift> AusDatei(const QString& pfad, QString& fehler);
    static std::shared_ptr<const TrueTypeSchrift> AusDaten(const QByteArray& daten, QString& fehler);
    /** The largest font file that is read: the fonts with the most scripts have some tens of megabytes. */
    static constexpr qint64 HoechsteDateigroesse = 64LL * 1024 * 1024;
    /** The same from tables a font engine has at hand (tag → table). */
    static std::shared_ptr<const TrueTypeSchrift> AusTabellen(const std::function<QByteArray(const char* tag)>& tabelle, QString& fehler);

    /** The PostScript name (letters, digits and "-" only), "Schrift" when the font has none. */
    QByteArray Name() const { return m_name; }
    int Glyphenzahl() const { return m_glyphenzahl; }
    /** The glyph of a character; 0 (the font's "missing" glyph) when it has none. */
    quint16 Glyphe(char32_t zeichen) const;
    /** A glyph's advance in thousandths of the font's size. */
    double Vorschub(int glyphe) const;

    /**
     * The figures of the font descriptor in thousandths of the size: bounding box (left, bottom, right,
     * top), ascent, descent and the height of capitals.
     */
    struct tMasse {
        double Links = 0, Unten = 0, Rechts = 0, Oben = 0, Aufstieg = 0, Abstieg = 0, Versalhoehe = 0;
    };
    tMasse Masse() const;

    /**
     * A font file of the glyphs marked in `benutzt` (indexed by glyph) and the parts of composite glyphs;
     * every glyph keeps its number, the others are empty.
     */
    QByteArray Teilmenge(const std::vector<bool>& benutzt) const;
    /** A compact font file and where each glyph asked for went in it. */
    struct tDichteTeilmenge {
        QByteArray Datei;
        /** The glyph number in `Datei` of `glyphen[i]`. */
        std::vector<quint16> Neu;
    };
    /**
     * A compact font file of the glyphs `glyphen` (`glyphen[0]` should be 0, the missing glyph) and the parts
     * of composite glyphs, under new numbers; without hinting programs and instructions: smaller and
     * quicker to write than a subset that keeps every number. Empty `Datei` when it cannot be made.
     */
    tDichteTeilmenge DichteTeilmenge(const std::vector<quint16>& glyphen) const;

    /** The subset's PDF name: six capitals made from what it holds, "+", the font's name. */
    QByteArray Teilmengenname(const std::vector<bool>& benutzt) const;
    /** The advances of the glyphs used, as the "/W" array of a CID font. */
    QByteArray Breitenliste(const std::vector<bool>& benutzt) const;

    /**
     * A ToUnicode map from codes to characters (code, character); two-byte codes for CID fonts, one-byte
     * codes otherwise.
     */
    static QByteArray Unicodekarte(const std::vector<std::pair<int, char32_t>>& paare, bool zweiBytes);

private:
    struct tHarfbuzz;

    TrueTypeSchrift();
    /** The tables as `AusDaten` needs them, kept for the table reads of the checks. */
    QByteArray Tabelle(const char* tag) const;
    QByteArray Untermenge(const std::vector<quint16>& glyphen, bool nummernBehalten, std::vector<quint16>* neu) const;

    QByteArray m_daten;
    std::shared_ptr<tHarfbuzz> m_hb;
    QByteArray m_name;
    int m_glyphenzahl = 0, m_einheiten = 1000;
    tMasse m_masse;
};
