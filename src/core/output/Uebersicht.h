#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemModel;
class RegisterModell;

/**
 * A colour that may be unset, in four bytes: an overview of 50,000 rows holds two for every cell. Used
 * like std::optional<QColor> ("if (f)", "*f", "f->name()"). "Unset" is one fully transparent value; a
 * colour set to exactly that value is kept as its neighbour (one step bluer, just as transparent).
 */
class tFarbwahl {
public:
    tFarbwahl() = default;
    tFarbwahl(std::nullopt_t) {}
    tFarbwahl(const QColor& farbe)
        : m_rgba(Gesetzt(farbe.rgba()))
    {
    }
    tFarbwahl(const std::optional<QColor>& farbe)
        : m_rgba(farbe ? Gesetzt(farbe->rgba()) : Leer)
    {
    }

    explicit operator bool() const { return m_rgba != Leer; }
    bool has_value() const { return m_rgba != Leer; }
    QColor operator*() const { return QColor::fromRgba(m_rgba); }
    /** The colour as it is kept (only meaningful when set). */
    QRgb Rgba() const { return m_rgba; }
    struct tZeiger {
        QColor Farbe;
        const QColor* operator->() const { return &Farbe; }
    };
    tZeiger operator->() const { return {QColor::fromRgba(m_rgba)}; }

private:
    static constexpr QRgb Leer = 0x00FEFDFCu;
    static constexpr QRgb Gesetzt(QRgb rgba) { return rgba == Leer ? Leer + 1 : rgba; }
    QRgb m_rgba = Leer;
};

/** One cell of an overview as it is written out: its text and how the table shows it. */
struct tUebersichtZelle {
    QString Text;
    tFarbwahl Hintergrund;
    tFarbwahl Schriftfarbe;
    bool Fett = false;
    bool Rechtsbuendig = false;
};

/**
 * A table taken out of the program as an overview: the header row first, then the data rows that the
 * table shows (rows hidden by a filter are left out), every column, with the column widths in pixels.
 */
struct tUebersicht {
    std::vector<std::vector<tUebersichtZelle>> Zeilen;
    std::vector<int> Breiten;
    QString Schriftart = QStringLiteral("Tahoma");
    int Schriftgroesse = 8; ///< points

    int Zeilenzahl() const { return static_cast<int>(Zeilen.size()); }
    int Spaltenzahl() const { return static_cast<int>(Breiten.size()); }
    const QString& Text(int zeile, int spalte) const { return Zeilen[size_t(zeile)][size_t(spalte)].Text; }
};

namespace Uebersicht {

/** The colours the register shows: the background of odd rows and the window colour. */
struct tRegisterFarben {
    QColor Zeilenwechsel = QColor(0xFA, 0xFA, 0xFA);
    QColor Fenster = Qt::white;
};

/**
 * The register as an overview: row 0 (the column titles) and every visible teacher row, with the cell
 * colours of the register. A check box with no text of its own is written as "X" when it is checked.
 */
tUebersicht AusRegister(const RegisterModell& modell, const tRegisterFarben& farben = {});

/** Any table model: its horizontal header as the first row, then the rows for which `versteckt` is false. */
tUebersicht AusTabellenmodell(const QAbstractItemModel& modell, const std::function<bool(int)>& versteckt = {});

} // namespace Uebersicht
