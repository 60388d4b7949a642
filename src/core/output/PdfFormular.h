#pragma once

class QIODevice;

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

/**
 * A PDF form (AcroForm) opened for filling: find fields by their fully qualified names, set values with
 * an appearance of our own (so every viewer shows them, multi-line fields line by line), tick check
 * boxes, and save. Fields stay live; nothing is flattened. The only place that talks to qpdf.
 */
class PdfFormular {
public:
    PdfFormular();
    ~PdfFormular();
    PdfFormular(const PdfFormular&) = delete;
    PdfFormular& operator=(const PdfFormular&) = delete;

    /** Loads a template; false with `fehler` set when it cannot be read as a PDF. */
    bool Lade(const QString& pfad, QString& fehler);
    bool IstGeladen() const;

    /** The fully qualified names of the terminal fields, in document order. */
    QStringList Feldnamen() const;
    bool HatFeld(const QString& name) const;
    QString Wert(const QString& name) const;
    bool IstMehrzeilig(const QString& name) const;

    /**
     * What keeps a value from being drawn into the field: a character none of the program's fonts has,
     * a control character, or a letter of a script that is written right to left or needs shaping. Works
     * without a loaded template, as the check before an export needs it. Nothing when the value can be shown.
     */
    std::optional<QString> NichtDarstellbar(const QString& name, const QString& wert) const;
    /** Whether values are drawn with the program's own embedded fonts (false: with the template's font). */
    bool HatEigeneSchriften() const;

    /**
     * Sets a text field's value (`/V` keeps the exact text) and draws its appearance; a check box is
     * ticked by any value but "" and "Off" (its own on-state is used). False when there is no such field.
     */
    bool SetzeWert(const QString& name, const QString& wert);
    /**
     * Sets a text field's value and draws it as Code 39 bars across the field, with light quiet zones at
     * both ends, instead of as text. False with `fehler` set when there is no such field or the value
     * cannot be coded; the field is then left as it was.
     */
    bool SetzeStrichcode(const QString& name, const QString& wert, QString& fehler);
    /** Draws the field's appearance again from its value (for example after a border change). */
    bool ErneuereAnsicht(const QString& name);
    void SetzeNeedAppearances(bool an);
    bool NeedAppearances() const;
    /**
     * Draws the appearance of every empty text field (its border, as a viewer draws it): a form saved
     * with the appearances it needs shows them without any viewer drawing the fields anew.
     */
    void ErneuereLeereFelder();
    bool SetzeSichtbar(const QString& name);
    bool EntferneRahmen(const QString& name);
    /** Deletes every annotation of page 1 that is not a form field; returns how many. */
    int LoescheNichtFeldAnnotationen();

    /** The document as PDF bytes (compressed streams). */
    std::optional<QByteArray> AlsBytes(QString& fehler);
    /** Writes the document; the file is replaced only by a complete new one. */
    bool Speichere(const QString& pfad, QString& fehler);

    /**
     * Sets entries of a PDF file's document information (for example "Author", "Title") and writes the
     * document into `ziel`, without either document whole in memory; false with `fehler` set.
     */
    static bool SchreibeMitDokumentinfo(const QString& quelle, QIODevice& ziel, const QList<std::pair<QString, QString>>& eintraege, QString& fehler);

private:
    struct Daten;
    struct Schriftvorrat;
    const Schriftvorrat& Vorrat() const;
    /** Makes the objects of font `i` of the store part of the document (once per document). */
    void BetteEin(size_t i);
    /** Puts the subsets of the glyphs used into the embedded fonts. */
    void SchreibeSchriften();

    std::unique_ptr<Daten> d;
    std::unique_ptr<Schriftvorrat> m_vorrat; ///< kept from template to template: read once per run
};
