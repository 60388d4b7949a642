#include "app/Auswahl.h"

#include "app/Anwendungsdialoge.h"
#include "basis/Gebietsschema.h"
#include "basis/TextRoutinen.h"
#include "basis/ZahlRoutinen.h"

#include <QCollator>
#include <QDate>

#include <algorithm>
#include <numeric>
#include <optional>

namespace Auswahl {

// The closing ";" makes the last split part always empty, so it can be dropped: "Name;Klasse"
// becomes "Name;Klasse;" and gives two titles. An empty text gives one untitled column, so the
// model has at least one field.
QStringList Spaltentitel(const QString& spaltenTitel)
{
    QString t = spaltenTitel.isEmpty() ? QStringLiteral(";") : spaltenTitel;
    if (!t.endsWith(QLatin1Char(';')))
        t += QLatin1Char(';');
    QStringList titel = t.split(QLatin1Char(';'));
    titel.removeLast();
    for (QString& s : titel)
        s = s.trimmed();
    return titel;
}

QString ZeigeAuswahl(Anwendungsdialoge& dialoge, const tAuswahlParameter& p)
{
    AuswahlModell modell(p);
    const int start = modell.MarkiereAuswahl(p.Vorauswahl);
    const tAuswahlAntwort antwort = dialoge.FuehreAuswahl(modell, p, start);
    if (antwort.Ausgang != tAuswahlAusgang::Uebernommen || p.NurAnzeige)
        return QString();
    return modell.Ergebnis(p.Rueckgabe, antwort.AktuelleZeile, p.Liste);
}

bool ZeigeAuswahlMitListe(Anwendungsdialoge& dialoge, tAuswahlParameter p, int spalte, const QString& trenner, QString& ergebnis,
                          QStringList& slErgebnis)
{
    if (p.Liste.isEmpty() || p.SpaltenTitel.isEmpty())
        return false;
    p.Vorauswahl = ergebnis;
    p.PreSort = 0;
    AuswahlModell modell(p);
    modell.SetzeAuswahlSpalte(modell.MSOS() + spalte);
    const int start = modell.MarkiereAuswahl(p.Vorauswahl);
    const tAuswahlAntwort antwort = dialoge.FuehreAuswahl(modell, p, start);
    if (antwort.Ausgang == tAuswahlAusgang::Abgebrochen) {
        ergebnis.clear();
        return false;
    }
    if (antwort.Ausgang != tAuswahlAusgang::Uebernommen || p.NurAnzeige)
        return false;
    ergebnis.clear();
    slErgebnis.clear();
    const QStringList items = modell.ErgebnisListe(p.Rueckgabe, antwort.AktuelleZeile);
    // A single choice of one column is the text itself; every other result lists its items.
    const bool einzeln = !p.MehrfachAuswahl && p.Rueckgabe == 0;
    for (const QString& item : items) {
        ergebnis += einzeln ? item : item + trenner;
        slErgebnis << item;
    }
    return true;
}

} // namespace Auswahl

namespace {

// Brings each row to exactly `anzahl` fields, so that Zelle and Sortiere can index them without a
// check of their own. With three columns, a row of two fields gets an empty third one, and a row
// of four loses its last.
QStringList ZerlegeZeile(const QString& zeile, int anzahl)
{
    const QString& trenner = TextRoutinen::FeldTrenner;
    const QString rest = zeile.endsWith(trenner) ? zeile : zeile + trenner;
    QStringList felder = rest.split(trenner);
    felder.removeLast();
    while (felder.size() < anzahl)
        felder << QString();
    return felder.mid(0, anzahl);
}

} // namespace

AuswahlModell::AuswahlModell(const tAuswahlParameter& p, QObject* parent)
    : SortierbaresModell(parent)
    , m_mehrfach(p.MehrfachAuswahl)
    , m_auswahlSpalte(MSOS() + 1)
    , m_ca(p.CA)
    , m_ra(p.RA)
    , m_nt(p.NT)
    , m_dt(p.DT)
{
    m_ra.insert(0);
    m_nt.insert(0);
    m_titel = Auswahl::Spaltentitel(p.SpaltenTitel);
    m_felder = static_cast<int>(m_titel.size());
    for (int i = 0; i < p.Liste.size(); ++i)
        m_zeilen.push_back({i, ZerlegeZeile(p.Liste.at(i), m_felder), false, false});
    if (m_zeilen.empty())
        m_zeilen.push_back({0, ZerlegeZeile(QString(), m_felder), false, false});

    if (p.PreSort > 0)
        Sortiere(p.PreSort + MSOS(), Qt::AscendingOrder);
    else if (p.PreSort == -99)
        Sortiere(MSOS(), Qt::DescendingOrder);
    else if (p.PreSort < 0)
        Sortiere(-p.PreSort + MSOS(), Qt::DescendingOrder);
}

// Takes a grid column, not a field number. The row number comes from ListenIndex, so it keeps
// showing the place in the original list after sorting; the mark column and positions out of range
// give an empty text.
QString AuswahlModell::Zelle(int gridSpalte, int zeile) const
{
    if (zeile < 0 || zeile >= Zeilen())
        return QString();
    const int k = Logisch(gridSpalte);
    const tZeile& z = m_zeilen[static_cast<size_t>(zeile)];
    if (k == 0)
        return QString::number(z.ListenIndex + 1);
    return k >= 1 && k <= m_felder ? z.Felder.at(k - 1) : QString();
}

// Both signals are sent only on a real change, so setting the same state again is harmless. The
// whole row is reported as changed, not just its mark cell.
void AuswahlModell::SetzeMarkiert(int zeile, bool markiert)
{
    if (!m_mehrfach || zeile < 0 || zeile >= Zeilen() || m_zeilen[static_cast<size_t>(zeile)].Markiert == markiert)
        return;
    m_zeilen[static_cast<size_t>(zeile)].Markiert = markiert;
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
    emit MarkierungGeaendert(zeile, markiert);
}

// Rows hidden by a filter keep their marks, also when inverting.
void AuswahlModell::Markiere(Markierung art)
{
    for (int z = 0; z < Zeilen(); ++z)
        if (!IstVersteckt(z))
            SetzeMarkiert(z, art == Markierung::Alle ? true : art == Markierung::Keine ? false : !IstMarkiert(z));
}

// In a single choice, returns the first row whose choice column equals the text, for use as the
// start row, or -1. In a multiple choice it marks the matching rows and returns -1; marks already
// set stay.
int AuswahlModell::MarkiereAuswahl(const QString& auswahl)
{
    const QString a = auswahl.trimmed();
    if (a.isEmpty())
        return -1;
    if (!m_mehrfach) {
        for (int z = 0; z < Zeilen(); ++z)
            if (Zelle(m_auswahlSpalte, z) == a)
                return z;
        return -1;
    }
    QString s;
    if (a.contains(TextRoutinen::FeldTrenner)) {
        s = TextRoutinen::FeldTrenner;
    } else {
        s = TextRoutinen::ErkenneTrenner(a);
        // Without a recognisable separator the whole text counts as one entry.
        if (s.trimmed().isEmpty())
            s = QStringLiteral("~");
    }
    // Separators around both sides allow whole entries only: in ";5A;5B;" the cell "5A" is found
    // as ";5A;", while "5" is not.
    const QString gesamt = s + a + s;
    for (int z = 0; z < Zeilen(); ++z) {
        const QString c = Zelle(m_auswahlSpalte, z).trimmed();
        if (!c.isEmpty() && gesamt.contains(s + c + s))
            SetzeMarkiert(z, true);
    }
    return -1;
}

// `nach` is the row's index after the move. Moving row 1 to 3 announces 4 to Qt, then removes the
// row and inserts it at 3.
void AuswahlModell::VerschiebeZeile(int von, int nach)
{
    if (von < 0 || nach < 0 || von >= Zeilen() || nach >= Zeilen() || von == nach)
        return;
    // Qt counts the destination before the move: below the row itself it is one further.
    beginMoveRows(QModelIndex(), von, von, QModelIndex(), nach > von ? nach + 1 : nach);
    tZeile zeile = std::move(m_zeilen[size_t(von)]);
    m_zeilen.erase(m_zeilen.begin() + von);
    m_zeilen.insert(m_zeilen.begin() + nach, std::move(zeile));
    endMoveRows();
}

int AuswahlModell::Sortiere(int gridSpalte, Qt::SortOrder richtung, int verfolgteZeile)
{
    const int k = Logisch(gridSpalte);
    // The mark column sorts by the marks (unmarked first); the others by their texts as the column's kind says.
    using Zeilensortierung::tArt;
    const tArt art = k < 0 ? tArt::Numerisch : m_nt.count(k) ? tArt::Numerisch : m_dt.count(k) ? tArt::Datum : tArt::TextOhneGrossKlein;
    const QCollator sammler = Zeilensortierung::Sammler();
    std::vector<Zeilensortierung::tSchluessel> schluessel;
    schluessel.reserve(m_zeilen.size());
    for (const tZeile& zeile : m_zeilen) {
        const QString text = k < 0 ? QString() : k == 0 ? QString::number(zeile.ListenIndex + 1) : zeile.Felder.at(k - 1);
        schluessel.push_back(Zeilensortierung::Schluessel(art, text, k < 0 ? std::optional<bool>(zeile.Markiert) : std::nullopt, sammler));
    }
    const std::vector<int> reihenfolge = Zeilensortierung::Reihenfolge(art, schluessel, richtung);
    const std::vector<int> position = OrdneZeilen(reihenfolge, [&] {
        std::vector<tZeile> neu;
        neu.reserve(m_zeilen.size());
        for (int alt : reihenfolge)
            neu.push_back(std::move(m_zeilen[static_cast<size_t>(alt)]));
        m_zeilen = std::move(neu);
    });
    return verfolgteZeile >= 0 && verfolgteZeile < Zeilen() ? position[static_cast<size_t>(verfolgteZeile)] : -1;
}

AuswahlModell::tTreffer AuswahlModell::Suche(const QString& text, Qt::CaseSensitivity fall, int aktuelleZeile, bool vorwaerts) const
{
    tTreffer ergebnis;
    if (text.isEmpty())
        return ergebnis;
    QList<int> treffer;
    for (int z = 0; z < Zeilen(); ++z) {
        if (IstVersteckt(z))
            continue;
        for (int s = MSOS(); s < columnCount(); ++s)
            if (Zelle(s, z).startsWith(text, fall)) {
                treffer << z;
                break;
            }
    }
    if (treffer.isEmpty())
        return ergebnis;
    int ziel = vorwaerts ? treffer.first() : treffer.last();
    for (int i = 0; i < treffer.size(); ++i) {
        const int z = vorwaerts ? treffer.at(i) : treffer.at(treffer.size() - 1 - i);
        if (vorwaerts ? z > aktuelleZeile : z < aktuelleZeile) {
            ziel = z;
            break;
        }
    }
    return {ziel, static_cast<int>(treffer.indexOf(ziel)) + 1, static_cast<int>(treffer.size())};
}

// Reads hidden rows too, so values that a filter has removed from view can still be offered.
QStringList AuswahlModell::Werte(int gridSpalte) const
{
    QStringList texte;
    texte.reserve(Zeilen());
    for (int z = 0; z < Zeilen(); ++z)
        texte << Zelle(gridSpalte, z);
    return Spaltenfilter::Werteliste(texte);
}

void AuswahlModell::SetzeFilter(int gridSpalte, const QSet<QString>& werte)
{
    m_filter.Setze(gridSpalte, werte);
    WendeFilterAn();
}

void AuswahlModell::LoescheFilter()
{
    m_filter.Loesche();
    WendeFilterAn();
}

// Only sets a flag: hidden rows stay in the model and in rowCount, and whoever displays it must
// hide them on FilterGeaendert.
void AuswahlModell::WendeFilterAn()
{
    for (int z = 0; z < Zeilen(); ++z)
        m_zeilen[static_cast<size_t>(z)].Versteckt = !m_filter.Passt([&](int spalte) { return Zelle(spalte, z); });
    emit FilterGeaendert();
}

// `r` matters only in a single choice, `liste` only for -3, which returns the original line. In a
// multiple choice the marked rows come in their current order, each with a closing ";": rows with
// list index 0 and 2 give "0;2;". Other values of `rueckgabe` than 0 to 2 give an empty text
// there.
QString AuswahlModell::Ergebnis(int rueckgabe, int r, const QStringList& liste) const
{
    QString ergebnis;
    if (!m_mehrfach) {
        if (r < 0 || r >= Zeilen())
            return ergebnis;
        const int i = ListenIndex(r);
        switch (rueckgabe) {
        case -3:
            return i >= 0 && i < liste.size() ? liste.at(i) : QString();
        case -2:
            return QString::number(i);
        case -1:
            return Zelle(m_auswahlSpalte, r);
        default:
            for (int k = 1; k <= m_felder; ++k)
                ergebnis += Zelle(k, r) + TextRoutinen::FeldTrenner;
            return ergebnis;
        }
    }
    // Marked rows count whether a filter hides them or not: the user marked them.
    for (int z = 0; z < Zeilen(); ++z) {
        if (!IstMarkiert(z))
            continue;
        if (rueckgabe == 0)
            ergebnis += QString::number(ListenIndex(z)) + QLatin1Char(';');
        else if (rueckgabe == 1)
            ergebnis += Zelle(m_auswahlSpalte, z) + QLatin1Char(';');
        else if (rueckgabe == 2)
            ergebnis += Zelle(m_auswahlSpalte, z).trimmed() + QLatin1Char(';');
    }
    return ergebnis;
}

// In a single choice, 0 gives the text of the choice column and any other value all fields, empty
// ones included.
QStringList AuswahlModell::ErgebnisListe(int rueckgabe, int r) const
{
    QStringList items;
    if (!m_mehrfach) {
        if (r < 0 || r >= Zeilen())
            return items;
        if (rueckgabe == 0)
            return {Zelle(m_auswahlSpalte, r)};
        for (int k = 1; k <= m_felder; ++k)
            items << Zelle(k + MSOS(), r);
        return items;
    }
    for (int z = 0; z < Zeilen(); ++z) {
        if (!IstMarkiert(z))
            continue;
        QString item;
        if (rueckgabe == 0) {
            item = QString::number(ListenIndex(z));
        } else if (rueckgabe == 1) {
            item = Zelle(m_auswahlSpalte, z);
        } else if (rueckgabe == 2) {
            item = Zelle(m_auswahlSpalte, z).trimmed();
        } else if (rueckgabe == 3) {
            QStringList felder;
            for (const QString& f : m_zeilen[static_cast<size_t>(z)].Felder)
                if (!f.isEmpty())
                    felder << f;
            item = felder.join(TextRoutinen::FeldTrenner);
        }
        // Marked rows with an empty item are left out, so the list can be shorter than the number
        // of marks.
        if (!item.isEmpty())
            items << item;
    }
    return items;
}

int AuswahlModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Zeilen();
}

int AuswahlModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_felder + 1 + MSOS();
}

QVariant AuswahlModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int spalte = index.column();
    const int zeile = index.row();
    const int k = Logisch(spalte);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return k < 0 ? QVariant() : QVariant(Zelle(spalte, zeile));
    case Qt::CheckStateRole:
        if (k < 0)
            return IstMarkiert(zeile) ? Qt::Checked : Qt::Unchecked;
        // An invalid value keeps views from drawing a check box in the other columns.
        return {};
    case Qt::TextAlignmentRole:
        // Centring wins over right alignment when a column is in both sets.
        if (k < 0 || m_ca.count(k))
            return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        if (m_ra.count(k))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        if (!m_mehrfach)
            return {};
        return k == 0 ? QStringLiteral("Verschieben") : QStringLiteral("Klicken: Markierung umkehren");
    default:
        return {};
    }
}

// Accepts check states of the mark column only; SetzeMarkiert sends the change signals.
bool AuswahlModell::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || Logisch(index.column()) >= 0)
        return false;
    SetzeMarkiert(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags AuswahlModell::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (Logisch(index.column()) < 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant AuswahlModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::ToolTipRole)
        return QStringLiteral("Klicken: Auf Spaltentitel sortieren");
    if (role != Qt::DisplayRole)
        return {};
    const int k = Logisch(section);
    if (k < 0)
        return QString();
    // value() gives an empty title instead of failing when the section is out of range.
    return k == 0 ? QStringLiteral("#") : m_titel.value(k - 1);
}
