#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QIODevice;

/**
 * A small PDF writer for pages of text, filled rectangles and lines, written page by page straight into a
 * device (nothing but the current page in memory). Text is drawn with embedded fonts: TrueType fonts as a
 * subset of the glyphs used; any other font Qt can draw, and variable fonts or fonts whose licence forbids
 * embedding, as a font of the outlines Qt makes (at most 255 glyphs). Every font carries a map back to
 * Unicode, so text can be searched, copied and extracted. The caller writes the page's operators itself; the writer
 * offers the pieces that are easy to get wrong (numbers, glyph strings, font names).
 */
class PdfSchreiber {
public:
    explicit PdfSchreiber(QIODevice& ziel);
    ~PdfSchreiber();
    PdfSchreiber(const PdfSchreiber&) = delete;
    PdfSchreiber& operator=(const PdfSchreiber&) = delete;

    /**
     * Makes a raw font usable for text; the number names it in the content ("/F<n>"). Nothing when the font
     * is not valid.
     */
    std::optional<int> Schrift(const QRawFont& roh);
    /** How many different glyphs the font can take in one document. */
    int HoechsteGlyphenzahl(int schrift) const;
    /** Whether every character of the text has a glyph of its own in the font (no control characters, no surrogates). */
    bool KannZeigen(int schrift, QStringView text) const;
    /** The text's width in thousandths of the font's size (one glyph per character, no shaping, no kerning). */
    double Breite(int schrift, QStringView text);
    /** The text as a PDF string in the font's codes, for "Tj"; its glyphs go into the font's subset and Unicode map. */
    void HaengeTextAn(std::string& inhalt, int schrift, QStringView text);
    /** Starts a page of the given size in points; its content is collected in Inhalt(). */
    void BeginneSeite(double breite, double hoehe);
    std::string& Inhalt() { return m_inhalt; }
    /** Compresses the page's content and writes the page. False when the device refuses. */
    bool BeendeSeite();

    /**
     * Writes fonts, page tree, document information (title, author, creator, time) and the cross-reference
     * table. False with `fehler` set when the device refuses.
     */
    bool Beende(const QString& titel, const QString& autor, const QString& ersteller, const QDateTime& erstellt, QString& fehler);

private:
    struct tSchrift;
    struct tZeichen {
        quint16 Code = 0;    ///< glyph number, or the one-byte code in a font of outlines
        float Vorschub = -1; ///< thousandths of the size; negative while the character was not looked up
    };
    static const tZeichen& Zeichen(tSchrift& s, char16_t c);
    int NeuesObjekt();
    bool BeginneObjekt(int nummer);
    bool Schreibe(const QByteArray& bytes);
    bool SchreibeStrom(int nummer, const QByteArray& daten, const QByteArray& zusatz = {});
    bool SchreibeSchrift(tSchrift& s);
    bool SchreibeUmrisse(tSchrift& s);
    bool SchreibeUnicode(int nummer, const std::vector<std::pair<int, char32_t>>& paare, bool zweiBytes);

    QIODevice& m_ziel;
    qint64 m_position = 0;
    bool m_ok = true;
    std::vector<qint64> m_stellen; ///< byte offset of each object, 0 while not written
    int m_seiten = 0, m_ressourcen = 0;
    std::vector<int> m_seitenObjekte;
    std::vector<std::unique_ptr<tSchrift>> m_schriften;
    std::string m_inhalt;
    double m_breite = 0, m_hoehe = 0;
};
