#include "schooldb/Lehrertabelle.h"

#include "basis/Benutzerdialoge.h"
#include "basis/Gebietsschema.h"
#include "schooldb/Abfragetext.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace Lehrertabelle {

QString GibTabellenname(const tOffeneDatenbank& db, const QString& name)
{
    for (const QString& tabelle : db.Tabellen)
        if (tabelle.compare(name, Qt::CaseInsensitive) == 0)
            return tabelle;
    return name;
}

bool FuehreAbfrageAus(const tOffeneDatenbank& db, const QString& auswahl, const QString& bedingung, const QString& ordnung, bool mitSchulfilter,
                      int modus, tAbfrageErgebnis& ergebnis, Benutzerdialoge& dialoge)
{
    Datenquelle& quelle = db.Quelle;
    auto melde = [&](const QString& fehler) {
        dialoge.ZeigeTitelMeldung(QString(), QStringLiteral("Fehler bei Datenbankabfrage"), QStringLiteral("Fehlermeldung:\r\r") + fehler, mtError,
                                  {mbOK});
        return false;
    };
    std::optional<int> schule;
    if (mitSchulfilter && db.Zugriff.ZugriffTyp == ztZentral) {
        // The school number reaches the query only as a whole number.
        bool ok = false;
        const int nummer = db.Zugriff.SchulNrEigner.trimmed().toInt(&ok);
        if (!ok)
            return melde(QStringLiteral("Ungültige Schulnummer \"%1\"").arg(db.Zugriff.SchulNrEigner));
        schule = nummer;
    }
    const QStringList zeilen = Abfragetext::Zeilen(auswahl, bedingung, ordnung, schule);
    QString fehler;
    if (modus == 0) {
        const auto abfrage = Abfragetext::Lies(zeilen, fehler);
        if (!abfrage)
            return melde(fehler);
        dialoge.Beschaeftigt(true);
        auto gelesen = quelle.Lies(*abfrage, fehler);
        dialoge.Beschaeftigt(false);
        if (!gelesen)
            return melde(fehler);
        ergebnis = std::move(*gelesen);
        return true;
    }
    if (modus == 1) {
        const auto geaendert = quelle.Fuehre(zeilen.join(QLatin1Char('\n')), fehler);
        if (!geaendert)
            return melde(fehler);
        return *geaendert > 0;
    }
    return false;
}

namespace {

/** Reading one row: a missing column or a value that is no number ends it with a text for the user. */
class Zeile {
public:
    Zeile(const tAbfrageErgebnis& ergebnis, const QVariantList& werte)
        : m_ergebnis(ergebnis)
        , m_werte(werte)
    {
    }

    // Asks for a column without noting an error, so that optional columns can be tested before
    // they are read.
    bool Hat(const QString& spalte) const { return m_ergebnis.Spalte(spalte) >= 0; }

    // A null value and a missing column both give an empty text, but only the missing column is
    // noted as an error. Dates come out in the short local format, and a time of day is dropped.
    QString Text(const QString& spalte)
    {
        const QVariant wert = Wert(spalte);
        if (wert.isNull())
            return QString();
        if (wert.typeId() == QMetaType::QDateTime)
            return wert.toDateTime().date().toString(Gebietsschema::KurzesDatumsformat());
        if (wert.typeId() == QMetaType::QDate)
            return wert.toDate().toString(Gebietsschema::KurzesDatumsformat());
        if (wert.typeId() == QMetaType::Double) {
            // A number kept as a floating-point column reads as its digits: no thousands separators.
            QLocale ort = Gebietsschema::Locale();
            ort.setNumberOptions(QLocale::OmitGroupSeparator);
            // Fifteen significant digits are what a double holds reliably, so 0.1 does not show
            // the rounding noise of its binary form.
            return ort.toString(wert.toDouble(), 'g', 15);
        }
        return wert.toString();
    }

    // Null gives -1, so an unset number can be told from a stored 0. An unreadable value gives 0
    // too, but together with an error text.
    std::int32_t Ganzzahl(const QString& spalte)
    {
        const QVariant wert = Wert(spalte);
        if (wert.isNull())
            return -1;
        bool ok = false;
        // Parsed with 64 bits and then compared with the 32-bit limits, so 3000000000 is reported
        // instead of being cut off by the cast.
        const qlonglong zahl = wert.toString().trimmed().toLongLong(&ok);
        if (!ok || zahl < std::numeric_limits<std::int32_t>::min() || zahl > std::numeric_limits<std::int32_t>::max()) {
            Fehler(QStringLiteral("Der Wert \"%1\" der Spalte \"%2\" ist keine ganze Zahl").arg(wert.toString(), spalte));
            return 0;
        }
        return static_cast<std::int32_t>(zahl);
    }

    double Kommazahl(const QString& spalte)
    {
        const QVariant wert = Wert(spalte);
        if (wert.isNull())
            return 0;
        bool ok = false;
        // Accepts both decimal signs: "25,5" and "25.5" give 25.5. A text with a thousands
        // separator such as "1.234,5" turns into "1.234.5" and is reported as no number.
        const double zahl = wert.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok) {
            Fehler(QStringLiteral("Der Wert \"%1\" der Spalte \"%2\" ist keine Zahl").arg(wert.toString(), spalte));
            return 0;
        }
        return zahl;
    }

    const QString& Fehlertext() const { return m_fehler; }

private:
    // All readers fetch their value here, so a missing column is noted in one place and then looks
    // like null to them.
    QVariant Wert(const QString& spalte)
    {
        const int i = m_ergebnis.Spalte(spalte);
        if (i < 0) {
            Fehler(QStringLiteral("Das Feld \"%1\" fehlt in der Tabelle").arg(spalte));
            return QVariant();
        }
        return m_werte.value(i);
    }
    void Fehler(const QString& text)
    {
        // Keeps the first error only; later ones in the same row do not overwrite the text the
        // user will see.
        if (m_fehler.isEmpty())
            m_fehler = text;
    }

    // Both members are references, so the result and the row must outlive this object; LeseLehrer
    // creates a new one for each row inside its loop.
    const tAbfrageErgebnis& m_ergebnis;
    const QVariantList& m_werte;
    QString m_fehler;
};

// Reads on after an error, so the returned teacher may be incomplete; the caller decides by
// Fehlertext whether to use it. Columns read without a preceding Hat are required.
tLehrer LiesLehrer(Zeile& z)
{
    tLehrer l;
    l.ID = z.Ganzzahl(QStringLiteral("ID"));
    l.Kuerzel = z.Text(QStringLiteral("Kuerzel"));
    l.LIDKrz = z.Text(QStringLiteral("LIDKrz"));
    l.Nachname = z.Text(QStringLiteral("Nachname"));
    l.Vorname = z.Text(QStringLiteral("Vorname"));
    l.Anrede = z.Text(QStringLiteral("Anrede"));
    l.Titel = z.Text(QStringLiteral("Titel"));
    l.Sortierung = z.Ganzzahl(QStringLiteral("Sortierung"));
    l.Geburtsdatum = z.Text(QStringLiteral("Geburtsdatum"));
    l.Geschlecht = z.Text(QStringLiteral("Geschlecht"));
    l.Rechtsverhaeltnis = z.Text(QStringLiteral("Rechtsverhaeltnis"));
    l.Beschaeftigungsart = z.Text(QStringLiteral("Beschaeftigungsart"));
    l.Einsatzstatus = z.Text(QStringLiteral("Einsatzstatus"));
    l.PflichtstdSoll = z.Kommazahl(QStringLiteral("PflichtstdSoll"));
    l.UnterrichtsStd = z.Kommazahl(QStringLiteral("UnterrichtsStd"));
    l.Strasse = z.Text(QStringLiteral("Strasse"));
    l.PLZ = z.Text(QStringLiteral("PLZ"));
    l.Tel = z.Text(QStringLiteral("Tel"));
    l.Handy = z.Text(QStringLiteral("Handy"));
    l.EMailDienstlich = z.Text(QStringLiteral("EMailDienstlich"));
    // The official address takes precedence; the column EMail is looked up, and therefore
    // required, only when that address is empty.
    l.Email = l.EMailDienstlich.isEmpty() ? z.Text(QStringLiteral("EMail")) : l.EMailDienstlich;
    l.Statistik = z.Text(QStringLiteral("Statistik"));
    l.SchulFunktion = z.Text(QStringLiteral("SchulFunktion"));
    l.MehrleistungStd = z.Kommazahl(QStringLiteral("MehrleistungStd"));
    l.EntlastungStd = z.Kommazahl(QStringLiteral("EntlastungStd"));
    l.AnrechnungStd = z.Kommazahl(QStringLiteral("AnrechnungStd"));
    l.RestStd = z.Kommazahl(QStringLiteral("RestStd"));
    l.Amtsbezeichnung = z.Text(QStringLiteral("Amtsbezeichnung"));
    l.GU_ID = z.Text(QStringLiteral("GU_ID"));
    l.Faecher = z.Text(QStringLiteral("Faecher"));
    l.PersonTyp = z.Text(QStringLiteral("PersonTyp"));
    l.XNMPassword = z.Text(QStringLiteral("XNMPassword"));
    l.ALTPassword = z.Text(QStringLiteral("ALTPassword"));
    l.LKPassword = z.Text(QStringLiteral("LKPassword"));
    l.PGPPassphrase = z.Text(QStringLiteral("PGPPassphrase"));
    l.SYMPassphrase = z.Text(QStringLiteral("SYMPassphrase"));
    // This column and the two after it may be absent from a database; their fields then keep their
    // initial values and no error is noted.
    if (z.Hat(QStringLiteral("ZOFNr")))
        l.ZOFNummer = z.Text(QStringLiteral("ZOFNr"));
    if (z.Hat(QStringLiteral("VSchluessel")))
        l.VSchluessel = z.Text(QStringLiteral("VSchluessel"));
    if (z.Hat(QStringLiteral("PANr")))
        l.PANr = z.Text(QStringLiteral("PANr"));
    l.Sichtbar = z.Text(QStringLiteral("Sichtbar")) == QStringLiteral("+");
    return l;
}

} // namespace

bool LeseLehrer(const tOffeneDatenbank& db, tDicLehrer& lehrer, bool nurSichtbare, Benutzerdialoge& dialoge)
{
    const QString auswahl = QStringLiteral("SELECT * FROM ") + GibTabellenname(db, QStringLiteral("K_Lehrer"));
    const QString bedingung = nurSichtbare ? QStringLiteral("WHERE Sichtbar = '+'") : QString();
    tAbfrageErgebnis ergebnis;
    if (!FuehreAbfrageAus(db, auswahl, bedingung, QStringLiteral("Order By Sortierung"), true, 0, ergebnis, dialoge))
        return false;
    lehrer.clear();
    for (const QVariantList& werte : ergebnis.Zeilen) {
        Zeile zeile(ergebnis, werte);
        const tLehrer l = LiesLehrer(zeile);
        if (!zeile.Fehlertext().isEmpty()) {
            dialoge.ZeigeTitelMeldung(QString(), QStringLiteral("Fehler beim Zugriff auf die Tabelle K_Lehrer"),
                                      QStringLiteral("Fehlermeldung:\r\r") + zeile.Fehlertext(), mtError, {mbOK});
            return false;
        }
        lehrer.insert(l.ID, l);
    }
    return true;
}

std::optional<tLehrer> GibLehrerZuKuerzel(const QString& kuerzel, const tDicLehrer& lehrer)
{
    const QLocale sprache = Gebietsschema::Locale();
    // The sought text is converted once, and each abbreviation with the same locale, so both sides
    // follow the same case rules. With several matches the first in the dictionary's order is
    // returned.
    const QString gesucht = sprache.toUpper(kuerzel);
    for (auto it = lehrer.cbegin(); it != lehrer.cend(); ++it)
        if (sprache.toUpper(it->Kuerzel) == gesucht)
            return *it;
    return std::nullopt;
}

} // namespace Lehrertabelle
