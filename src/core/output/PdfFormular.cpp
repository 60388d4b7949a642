#include "output/PdfFormular.h"

#include "basis/Zeichensatz.h"
#include "output/Strichcode.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>
#include <stdexcept>
#include <vector>

struct PdfFormular::Daten {
    QByteArray Inhalt;
    std::unique_ptr<QPDF> Pdf;
    std::unique_ptr<QPDFAcroFormDocumentHelper> Formular;
    std::vector<std::pair<QString, QPDFObjectHandle>> Felder; ///< terminal fields by qualified name, in order
    QHash<QString, size_t> Index;

    std::optional<QPDFFormFieldObjectHelper> Feld(const QString& name) const
    {
        const auto it = Index.constFind(name);
        if (it == Index.constEnd())
            return std::nullopt;
        return QPDFFormFieldObjectHelper(Felder[*it].second);
    }
};

namespace {

QString AusUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string NachUtf8(const QString& s) { return s.toUtf8().toStdString(); }

struct tSchrift {
    QString Name = QStringLiteral("Helv");
    double Groesse = 0;
};

tSchrift SchriftAus(const std::string& da)
{
    tSchrift s;
    static const QRegularExpression muster(QStringLiteral("/([^\\s/]+)\\s+([-\\d.]+)\\s+Tf"));
    const auto treffer = muster.match(AusUtf8(da));
    if (treffer.hasMatch()) {
        s.Name = treffer.captured(1);
        s.Groesse = treffer.captured(2).toDouble();
    }
    return s;
}

/** A PDF string literal of Windows-1252 bytes. */
QByteArray Literal(const QString& text)
{
    QByteArray ergebnis = "(";
    for (char c : Zeichensatz::NachWindows1252(text)) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            ergebnis += '\\';
            ergebnis += c;
        } else if (b < 32 || b > 126) {
            ergebnis += '\\' + QByteArray::number(b, 8).rightJustified(3, '0');
        } else {
            ergebnis += c;
        }
    }
    return ergebnis + ')';
}

/** The document as PDF bytes with compressed streams. */
std::optional<QByteArray> InBytes(QPDF& pdf, QString& fehler)
{
    try {
        QPDFWriter schreiber(pdf);
        schreiber.setOutputMemory();
        schreiber.setCompressStreams(true);
        schreiber.setStaticID(false);
        schreiber.write();
        std::shared_ptr<Buffer> puffer = schreiber.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(puffer->getBuffer()), static_cast<qsizetype>(puffer->getSize()));
    } catch (const std::exception& e) {
        fehler = QStringLiteral("PDF kann nicht geschrieben werden: ") + QString::fromLocal8Bit(e.what());
        return std::nullopt;
    }
}

QPDFObjectHandle SchriftRessource(QPDF& pdf, const QString& name)
{
    QPDFObjectHandle dr = pdf.getRoot().getKey("/AcroForm").getKey("/DR");
    if (!dr.isDictionary() || !dr.getKey("/Font").isDictionary())
        return QPDFObjectHandle::newNull();
    return dr.getKey("/Font").getKey(NachUtf8(QLatin1Char('/') + name));
}

} // namespace

PdfFormular::PdfFormular()
    : d(std::make_unique<Daten>())
{
}

PdfFormular::~PdfFormular() = default;

bool PdfFormular::Lade(const QString& pfad, QString& fehler)
{
    d = std::make_unique<Daten>();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("Vorlage kann nicht gelesen werden: ") + datei.errorString();
        return false;
    }
    d->Inhalt = datei.readAll();
    try {
        d->Pdf = std::make_unique<QPDF>();
        d->Pdf->setSuppressWarnings(true);
        d->Pdf->processMemoryFile(NachUtf8(pfad).c_str(), d->Inhalt.constData(), static_cast<size_t>(d->Inhalt.size()));
        d->Formular = std::make_unique<QPDFAcroFormDocumentHelper>(*d->Pdf);
        for (QPDFFormFieldObjectHelper& feld : d->Formular->getFormFields()) {
            d->Index.insert(AusUtf8(feld.getFullyQualifiedName()), d->Felder.size());
            d->Felder.emplace_back(AusUtf8(feld.getFullyQualifiedName()), feld.getObjectHandle());
        }
    } catch (const std::exception& e) {
        fehler = QStringLiteral("Vorlage ist kein lesbares PDF: ") + QString::fromLocal8Bit(e.what());
        d = std::make_unique<Daten>();
        return false;
    }
    return true;
}

bool PdfFormular::IstGeladen() const { return d->Pdf != nullptr; }

QStringList PdfFormular::Feldnamen() const
{
    QStringList namen;
    for (const auto& [name, objekt] : d->Felder)
        namen << name;
    return namen;
}

bool PdfFormular::HatFeld(const QString& name) const { return d->Feld(name).has_value(); }

QString PdfFormular::Wert(const QString& name) const
{
    auto feld = d->Feld(name);
    if (!feld)
        return QString();
    QPDFObjectHandle v = feld->getValue();
    if (v.isString())
        return AusUtf8(v.getUTF8Value());
    if (v.isName())
        return AusUtf8(v.getName()).mid(1);
    return QString();
}

bool PdfFormular::IstMehrzeilig(const QString& name) const
{
    auto feld = d->Feld(name);
    return feld && (feld->getFlags() & (1 << 12));
}

std::optional<QString> PdfFormular::NichtDarstellbar(const QString& name, const QString& wert) const
{
    auto feld = d->Feld(name);
    if (!feld)
        return std::nullopt;
    for (QChar c : wert) {
        bool ok = false;
        Zeichensatz::NachWindows1252(QString(c), &ok);
        if (!ok && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            return QStringLiteral("Das Zeichen \"%1\" kann im Formularfeld %2 nicht dargestellt werden").arg(c).arg(name);
    }
    const bool nurAscii = std::all_of(wert.begin(), wert.end(), [](QChar c) { return c.unicode() < 128; });
    if (nurAscii)
        return std::nullopt;
    const tSchrift schrift = SchriftAus(feld->getDefaultAppearance());
    QPDFObjectHandle font = SchriftRessource(*d->Pdf, schrift.Name);
    if (!font.isDictionary() || !font.getKey("/Encoding").isNameAndEquals("/WinAnsiEncoding"))
        return QStringLiteral("Die Schrift des Formularfelds %1 kann keine Umlaute darstellen").arg(name);
    return std::nullopt;
}

bool PdfFormular::SetzeWert(const QString& name, const QString& wert)
{
    auto feld = d->Feld(name);
    if (!feld)
        return false;
    QPDFObjectHandle objekt = feld->getObjectHandle();
    if (feld->isCheckbox()) {
        // The on-state is the template's own name ("Ja"), not the "Yes" qpdf would set.
        const bool an = !wert.isEmpty() && wert != QStringLiteral("Off");
        for (QPDFAnnotationObjectHelper& widget : d->Formular->getAnnotationsForField(*feld)) {
            std::string zustand = "/Off";
            QPDFObjectHandle ap = widget.getAppearanceDictionary();
            if (an && ap.isDictionary() && ap.getKey("/N").isDictionary())
                for (const std::string& k : ap.getKey("/N").getKeys())
                    if (k != "/Off")
                        zustand = k;
            widget.getObjectHandle().replaceKey("/AS", QPDFObjectHandle::newName(zustand));
            objekt.replaceKey("/V", QPDFObjectHandle::newName(zustand));
        }
        return true;
    }
    // An empty field stays as the template left it: there is nothing to draw.
    if (wert.isEmpty() && Wert(name).isEmpty())
        return true;
    objekt.replaceKey("/V", QPDFObjectHandle::newUnicodeString(NachUtf8(wert)));
    return ErneuereAnsicht(name);
}

bool PdfFormular::ErneuereAnsicht(const QString& name)
{
    auto feld = d->Feld(name);
    if (!feld)
        return false;
    if (feld->isCheckbox())
        return true;
    const QString wert = Wert(name);
    const bool mehrzeilig = IstMehrzeilig(name);
    tSchrift schrift = SchriftAus(feld->getDefaultAppearance());
    QPDFObjectHandle font = SchriftRessource(*d->Pdf, schrift.Name);

    for (QPDFAnnotationObjectHelper& widget : d->Formular->getAnnotationsForField(*feld)) {
        const QPDFObjectHandle::Rectangle r = widget.getRect();
        const double breite = r.urx - r.llx;
        const double hoehe = r.ury - r.lly;
        double groesse = schrift.Groesse > 0 ? schrift.Groesse : std::clamp(hoehe * 0.7, 4.0, 12.0);
        QStringList zeilen = mehrzeilig ? QString(wert).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'))
                                        : QStringList{QString(wert).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '))};
        // The border the field asks for (its colour and width), as viewers draw it around an empty field.
        QByteArray rahmen;
        QPDFObjectHandle w = widget.getObjectHandle();
        QPDFObjectHandle farbe = w.getKey("/MK").isDictionary() ? w.getKey("/MK").getKey("/BC") : QPDFObjectHandle::newNull();
        double staerke = 1;
        if (w.getKey("/BS").isDictionary() && w.getKey("/BS").getKey("/W").isNumber())
            staerke = w.getKey("/BS").getKey("/W").getNumericValue();
        if (farbe.isArray() && farbe.getArrayNItems() == 3 && staerke > 0) {
            rahmen = "q ";
            for (QPDFObjectHandle teil : farbe.aitems())
                rahmen += QByteArray::number(teil.getNumericValue(), 'f', 3) + ' ';
            rahmen += "RG " + QByteArray::number(staerke, 'f', 2) + " w " + QByteArray::number(staerke / 2, 'f', 2) + ' ' +
                      QByteArray::number(staerke / 2, 'f', 2) + ' ' + QByteArray::number(breite - staerke, 'f', 2) + ' ' +
                      QByteArray::number(hoehe - staerke, 'f', 2) + " re S Q\n";
        }
        QByteArray inhalt = rahmen + "/Tx BMC\nq\n1 1 " + QByteArray::number(breite - 2, 'f', 2) + ' ' + QByteArray::number(hoehe - 2, 'f', 2) +
                            " re W n\nBT\n/" + schrift.Name.toLatin1() + ' ' + QByteArray::number(groesse, 'f', 2) + " Tf 0 g\n";
        const double zeilenabstand = groesse * 1.15;
        // Single lines sit centred; multi-line text starts at the top, one text line per value line.
        double y = mehrzeilig ? hoehe - 2 - groesse : (hoehe - groesse) / 2 + groesse * 0.22;
        bool erste = true;
        for (const QString& zeile : zeilen) {
            if (erste)
                inhalt += "2 " + QByteArray::number(y, 'f', 2) + " Td\n";
            else
                inhalt += "0 " + QByteArray::number(-zeilenabstand, 'f', 2) + " Td\n";
            inhalt += Literal(zeile) + " Tj\n";
            erste = false;
        }
        inhalt += "ET\nQ\nEMC\n";

        QPDFObjectHandle strom = QPDFObjectHandle::newStream(d->Pdf.get(), inhalt.toStdString());
        QPDFObjectHandle dict = strom.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        dict.replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, breite, hoehe)));
        QPDFObjectHandle schriften = QPDFObjectHandle::newDictionary();
        if (!font.isNull())
            schriften.replaceKey(NachUtf8(QLatin1Char('/') + schrift.Name), font);
        QPDFObjectHandle ressourcen = QPDFObjectHandle::newDictionary();
        ressourcen.replaceKey("/Font", schriften);
        dict.replaceKey("/Resources", ressourcen);
        QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
        ap.replaceKey("/N", strom);
        widget.getObjectHandle().replaceKey("/AP", ap);
    }
    return true;
}

bool PdfFormular::SetzeStrichcode(const QString& name, const QString& wert, QString& fehler)
{
    auto feld = d->Feld(name);
    if (!feld || feld->isCheckbox()) {
        fehler = QStringLiteral("Formfeld nicht gefunden: ") + name;
        return false;
    }
    const auto code = Strichcode::Code39(wert, fehler);
    if (!code)
        return false;
    feld->getObjectHandle().replaceKey("/V", QPDFObjectHandle::newUnicodeString(NachUtf8(wert)));
    for (QPDFAnnotationObjectHelper& widget : d->Formular->getAnnotationsForField(*feld)) {
        const QPDFObjectHandle::Rectangle r = widget.getRect();
        const double breite = r.urx - r.llx;
        const double hoehe = r.ury - r.lly;
        // The code fills the field's width, quiet zones included; the bars keep a point of air above and below.
        const double modul = breite / (code->Breite + 2 * code->Ruhezone);
        QByteArray inhalt = "q 0 g\n";
        for (const Strichcode::tBalken& b : code->Balken)
            inhalt += QByteArray::number((code->Ruhezone + b.X) * modul, 'f', 3) + " 1 " + QByteArray::number(b.Breite * modul, 'f', 3) +
                      ' ' + QByteArray::number(std::max(hoehe - 2, 1.0), 'f', 2) + " re\n";
        inhalt += "f Q\n";
        QPDFObjectHandle strom = QPDFObjectHandle::newStream(d->Pdf.get(), inhalt.toStdString());
        QPDFObjectHandle dict = strom.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        dict.replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, breite, hoehe)));
        dict.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
        QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
        ap.replaceKey("/N", strom);
        widget.getObjectHandle().replaceKey("/AP", ap);
    }
    return true;
}

void PdfFormular::SetzeNeedAppearances(bool an)
{
    if (d->Formular)
        d->Formular->setNeedAppearances(an);
}

bool PdfFormular::SetzeSichtbar(const QString& name)
{
    auto feld = d->Feld(name);
    if (!feld)
        return false;
    for (QPDFAnnotationObjectHelper& widget : d->Formular->getAnnotationsForField(*feld)) {
        QPDFObjectHandle w = widget.getObjectHandle();
        const long long flags = w.getKey("/F").isInteger() ? w.getKey("/F").getIntValue() : 0;
        w.replaceKey("/F", QPDFObjectHandle::newInteger(flags & ~2LL));
    }
    return true;
}

bool PdfFormular::EntferneRahmen(const QString& name)
{
    auto feld = d->Feld(name);
    if (!feld)
        return false;
    for (QPDFAnnotationObjectHelper& widget : d->Formular->getAnnotationsForField(*feld)) {
        QPDFObjectHandle w = widget.getObjectHandle();
        QPDFObjectHandle bs = QPDFObjectHandle::newDictionary();
        bs.replaceKey("/W", QPDFObjectHandle::newInteger(0));
        bs.replaceKey("/S", QPDFObjectHandle::newName("/S"));
        w.replaceKey("/BS", bs);
        if (w.getKey("/MK").isDictionary())
            w.getKey("/MK").removeKey("/BC");
    }
    return ErneuereAnsicht(name);
}

int PdfFormular::LoescheNichtFeldAnnotationen()
{
    if (!d->Pdf)
        return 0;
    std::vector<QPDFPageObjectHelper> seiten = QPDFPageDocumentHelper(*d->Pdf).getAllPages();
    if (seiten.empty())
        return 0;
    QPDFObjectHandle seite = seiten.front().getObjectHandle();
    QPDFObjectHandle annots = seite.getKey("/Annots");
    if (!annots.isArray())
        return 0;
    QPDFObjectHandle bleiben = QPDFObjectHandle::newArray();
    int geloescht = 0;
    for (QPDFObjectHandle a : annots.aitems()) {
        if (a.isDictionary() && a.getKey("/Subtype").isNameAndEquals("/Widget"))
            bleiben.appendItem(a);
        else
            ++geloescht;
    }
    seite.replaceKey("/Annots", bleiben);
    return geloescht;
}

std::optional<QByteArray> PdfFormular::AlsBytes(QString& fehler)
{
    if (!d->Pdf) {
        fehler = QStringLiteral("Keine Vorlage geladen");
        return std::nullopt;
    }
    return InBytes(*d->Pdf, fehler);
}

namespace {

/** Sets the entries of the document information of an opened PDF. */
void SetzeDokumentinfo(QPDF& dokument, const QList<std::pair<QString, QString>>& eintraege)
{
    QPDFObjectHandle trailer = dokument.getTrailer();
    if (!trailer.getKey("/Info").isDictionary())
        trailer.replaceKey("/Info", dokument.makeIndirectObject(QPDFObjectHandle::newDictionary()));
    QPDFObjectHandle info = trailer.getKey("/Info");
    for (const auto& [schluessel, wert] : eintraege)
        info.replaceKey("/" + NachUtf8(schluessel), QPDFObjectHandle::newUnicodeString(NachUtf8(wert)));
}

/** What qpdf writes goes on into a Qt device. */
class InGeraet : public Pipeline {
public:
    explicit InGeraet(QIODevice& geraet) : Pipeline("Qt-Geraet", nullptr), m_geraet(geraet) {}
    void write(unsigned char const* daten, size_t laenge) override
    {
        if (m_geraet.write(reinterpret_cast<const char*>(daten), static_cast<qint64>(laenge)) != static_cast<qint64>(laenge))
            throw std::runtime_error(m_geraet.errorString().toStdString());
    }
    void finish() override {}

private:
    QIODevice& m_geraet;
};

} // namespace

bool PdfFormular::SchreibeMitDokumentinfo(const QString& quelle, QIODevice& ziel, const QList<std::pair<QString, QString>>& eintraege,
                                          QString& fehler)
{
    try {
        QPDF dokument;
        dokument.processFile(QFile::encodeName(quelle).constData());
        SetzeDokumentinfo(dokument, eintraege);
        InGeraet ausgabe(ziel);
        QPDFWriter schreiber(dokument);
        schreiber.setOutputPipeline(&ausgabe);
        schreiber.setCompressStreams(true);
        schreiber.setStaticID(false);
        schreiber.write();
        return true;
    } catch (const std::exception& e) {
        fehler = QStringLiteral("PDF kann nicht geschrieben werden: ") + QString::fromLocal8Bit(e.what());
        return false;
    }
}

bool PdfFormular::Speichere(const QString& pfad, QString& fehler)
{
    const auto bytes = AlsBytes(fehler);
    if (!bytes)
        return false;
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(*bytes) != bytes->size() || !datei.commit()) {
        fehler = QStringLiteral("Die Datei kann nicht geschrieben werden: ") + datei.errorString();
        return false;
    }
    return true;
}
