#pragma once

#include <QString>

#include <cstdint>

/**
 * What the export check or the export says of a register row. The hint column holds it as text (so the
 * register file and the overview keep it): `Hinweis` writes that text and `AusHinweis` reads it back, and
 * nothing else looks into a hint's words.
 */
struct tPruefergebnis {
    enum class tArt : std::uint8_t {
        Besteht,       ///< the row may be exported (a check may add a note, "kein Fehler gefunden")
        Abgelehnt,     ///< a rule or the writing of the file refused it: the message says why ("Fehler: …")
        Exportiert,    ///< the change notification was written: the text is its file name
        NichtMarkiert, ///< not marked for export: not checked
    };

    tArt Art = tArt::Besteht;
    QString Text;

    static tPruefergebnis Besteht(QString notiz = {}) { return {tArt::Besteht, std::move(notiz)}; }
    static tPruefergebnis Abgelehnt(QString meldung) { return {tArt::Abgelehnt, std::move(meldung)}; }
    static tPruefergebnis Exportiert(QString dateiname) { return {tArt::Exportiert, std::move(dateiname)}; }
    static tPruefergebnis NichtMarkiert() { return {tArt::NichtMarkiert, {}}; }
    /** Empty: passes; else the refusal's message. The form filling's and the number check's answers are of that shape. */
    static tPruefergebnis AusMeldung(QString meldung) { return meldung.isEmpty() ? Besteht() : Abgelehnt(std::move(meldung)); }

    bool IstAbgelehnt() const { return Art == tArt::Abgelehnt; }
    bool IstExportiert() const { return Art == tArt::Exportiert; }

    /** The text of the hint column: the message, "Export nach <DATEI>", the note, or nothing. */
    QString Hinweis() const;
    /** What a hint cell says, as `Hinweis` wrote it (also in the files of earlier versions). */
    static tPruefergebnis AusHinweis(const QString& hinweis);

    bool operator==(const tPruefergebnis&) const = default;
};
