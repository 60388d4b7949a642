/*
 * Turns a design number into a Qt style and palette, and gives windows their font, grid colours
 * and icons. Designbild looks the design up in a table built once, falls back to the standard look
 * and lets MacheLesbar correct the contrast; SetzeDesign then applies the result to the whole
 * application. WendeDarstellungAn works on one window: font, grid marker, the built-in icons, and
 * over them the variants of the icon store. Both icon steps find their targets through
 * FuerJedesSymbol, by the "symbol" property. The remaining functions mark empty fields, load Qt's
 * German texts and switch the wait cursor.
 */
#include "Erscheinungsbild.h"

#include "app/Darstellung.h"
#include "app/MADat.h"
#include "auxiliary/Iconstore.h"
#include "basis/Farben.h"
#include "ui/basis/Symbole.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QToolButton>
#include <QTranslator>

#include <map>

namespace Erscheinungsbild {

namespace {

/** A palette from a window colour, a base colour, a text colour and a highlight. */
QPalette Palette(QColor fenster, QColor basis, QColor text, QColor markierung, QColor knopf = QColor())
{
    QPalette p;
    // Without a button colour of its own the window colour serves, and the bevel shades from Light
    // to Dark below derive from it too.
    if (!knopf.isValid())
        knopf = fenster;
    p.setColor(QPalette::Window, fenster);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, basis);
    // Every second grid row differs slightly from the field colour. Lightness 128 divides light
    // from dark: white (255) is darkened to about 245, while the dark field 0x3C (60) is lightened
    // to about 69.
    p.setColor(QPalette::AlternateBase, basis.lightness() > 128 ? basis.darker(104) : basis.lighter(115));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, knopf);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, markierung);
    p.setColor(QPalette::ToolTipBase, basis);
    p.setColor(QPalette::ToolTipText, text);
    // Half way between text and field (black on white has no lighter black): MacheLesbar then darkens it
    // only as far as reading needs.
    p.setColor(QPalette::PlaceholderText,
               QColor::fromRgbF((text.redF() + basis.redF()) / 2, (text.greenF() + basis.greenF()) / 2, (text.blueF() + basis.blueF()) / 2));
    // Disabled text gets a mid grey chosen by the window's lightness. This has to follow the calls
    // above: setColor without a group writes all groups and would overwrite the grey again.
    const QColor grau = fenster.lightness() > 128 ? QColor(0x80, 0x80, 0x80) : QColor(0x90, 0x90, 0x90);
    for (const auto rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, rolle, grau);
    p.setColor(QPalette::Light, knopf.lighter(150));
    p.setColor(QPalette::Midlight, knopf.lighter(120));
    p.setColor(QPalette::Mid, knopf.darker(130));
    p.setColor(QPalette::Dark, knopf.darker(160));
    p.setColor(QPalette::Shadow, QColor(Qt::black));
    p.setColor(QPalette::Link, markierung);
    return p;
}

/**
 * What every design keeps readable whatever its colours: selected text in black or white, whichever reads
 * on the highlight (never below 4.5 : 1), and a placeholder paler than text that still reads as text.
 */
void MacheLesbar(QPalette& p)
{
    // Colours are read from the active group, but the results are written to all groups, so
    // inactive and disabled widgets get them as well.
    const QColor markierung = p.color(QPalette::Active, QPalette::Highlight);
    // Palette() sets no HighlightedText, so for the designs of the table this is where it gets its
    // colour.
    p.setColor(QPalette::HighlightedText, Farben::SchriftAuf(markierung));
    const QColor text = p.color(QPalette::Active, QPalette::Text);
    const QColor basis = p.color(QPalette::Active, QPalette::Base);
    QColor platzhalter = p.color(QPalette::Active, QPalette::PlaceholderText);
    // A translucent placeholder (Fusion's text at half strength) as it shows on the field.
    const double deckung = platzhalter.alphaF();
    // The mix is opaque, so the contrast below is measured on the colour the user sees: black at
    // alpha 0.5 on white becomes a grey of 0.5.
    platzhalter =
        QColor::fromRgbF(platzhalter.redF() * deckung + basis.redF() * (1 - deckung), platzhalter.greenF() * deckung + basis.greenF() * (1 - deckung),
                         platzhalter.blueF() * deckung + basis.blueF() * (1 - deckung));
    // Each round starts from the colour the last one reached, so the steps add up: a grey of 0.5
    // on the way to black goes to 0.45, 0.36, 0.252 and so on. It stops as soon as the contrast
    // reaches 4.5; the tenth round would practically arrive at the text colour itself, which
    // bounds the loop.
    for (double anteil = 0.1; Farben::Kontrast(platzhalter, basis) < 4.5 && anteil <= 1.0; anteil += 0.1)
        platzhalter = QColor::fromRgbF(platzhalter.redF() + (text.redF() - platzhalter.redF()) * anteil,
                                       platzhalter.greenF() + (text.greenF() - platzhalter.greenF()) * anteil,
                                       platzhalter.blueF() + (text.blueF() - platzhalter.blueF()) * anteil);
    p.setColor(QPalette::PlaceholderText, platzhalter);
}

} // namespace

tDesignbild Designbild(int index)
{
    // Built on the first call and kept for the whole run. The keys must match the names that
    // Darstellung::DesignStil returns; a name missing here falls back to the standard look.
    static const std::map<QString, tDesignbild> bilder = [] {
        const QColor weiss(Qt::white), schwarz(Qt::black);
        std::map<QString, tDesignbild> b;
        // A row holds the Qt style, the palette (window, field, text, highlight and optionally
        // button) and the flag for a dark design.
        b[QStringLiteral("tsWindowsXP")] = {QStringLiteral("Windows"), Palette(QColor(0xEC, 0xE9, 0xD8), weiss, schwarz, QColor(0x31, 0x6A, 0xC5)),
                                            false};
        b[QStringLiteral("tsWindowsVista")] = {QStringLiteral("Windows"), Palette(QColor(0xF0, 0xF0, 0xF0), weiss, schwarz, QColor(0x33, 0x99, 0xFF)),
                                               false};
        b[QStringLiteral("tsWindows7")] = {QStringLiteral("Windows"), Palette(QColor(0xE9, 0xEE, 0xF5), weiss, schwarz, QColor(0x33, 0x99, 0xFF)),
                                           false};
        b[QStringLiteral("tsWindows8")] = {QStringLiteral("Fusion"), Palette(QColor(0xF0, 0xF0, 0xF0), weiss, schwarz, QColor(0x26, 0xA0, 0xDA)),
                                           false};
        b[QStringLiteral("tsWindows10")] = {QStringLiteral("Fusion"), Palette(QColor(0xF3, 0xF3, 0xF3), weiss, schwarz, QColor(0x00, 0x78, 0xD7)),
                                            false};
        // A fifth colour sets the buttons apart from the window; here they are paler than the blue
        // around them.
        b[QStringLiteral("tsOffice2003Blue")] = {
            QStringLiteral("Fusion"), Palette(QColor(0xC3, 0xDA, 0xF9), weiss, schwarz, QColor(0xFF, 0xBD, 0x69), QColor(0xDD, 0xEC, 0xFE)), false};
        b[QStringLiteral("tsOffice2003Classic")] = {QStringLiteral("Windows"),
                                                    Palette(QColor(0xD4, 0xD0, 0xC8), weiss, schwarz, QColor(0x0A, 0x24, 0x6A)), false};
        b[QStringLiteral("tsOffice2003Olive")] = {
            QStringLiteral("Fusion"), Palette(QColor(0xD9, 0xD9, 0xA7), weiss, schwarz, QColor(0xFF, 0xBD, 0x69), QColor(0xF2, 0xF1, 0xE4)), false};
        b[QStringLiteral("tsOffice2003Silver")] = {
            QStringLiteral("Fusion"), Palette(QColor(0xDD, 0xDD, 0xE6), weiss, schwarz, QColor(0xFF, 0xBD, 0x69), QColor(0xF3, 0xF3, 0xF7)), false};
        b[QStringLiteral("tsOffice2007Luna")] = {
            QStringLiteral("Fusion"),
            Palette(QColor(0xBF, 0xDB, 0xFF), weiss, QColor(0x15, 0x42, 0x8B), QColor(0xFF, 0xD5, 0x4D), QColor(0xE3, 0xEF, 0xFF)), false};
        // A dark design: window and field lie below lightness 128, so Palette() lightens the
        // alternate rows and takes the lighter grey for disabled text. The flag is set by hand in
        // each row, not derived from the colours, and must be kept in step with them.
        b[QStringLiteral("tsOffice2007Obsidian")] = {
            QStringLiteral("Fusion"),
            Palette(QColor(0x53, 0x53, 0x53), QColor(0x3C, 0x3C, 0x3C), weiss, QColor(0xFF, 0xBD, 0x4D), QColor(0x6A, 0x6A, 0x6A)), true};
        b[QStringLiteral("tsOffice2007Silver")] = {
            QStringLiteral("Fusion"), Palette(QColor(0xD0, 0xD4, 0xDD), weiss, schwarz, QColor(0xFF, 0xD5, 0x4D), QColor(0xEE, 0xF0, 0xF4)), false};
        b[QStringLiteral("tsOffice2010Blue")] = {
            QStringLiteral("Fusion"),
            Palette(QColor(0xCF, 0xDD, 0xEE), weiss, QColor(0x1E, 0x39, 0x5B), QColor(0xFD, 0xE5, 0x9B), QColor(0xE9, 0xF0, 0xF8)), false};
        b[QStringLiteral("tsOffice2010Silver")] = {
            QStringLiteral("Fusion"), Palette(QColor(0xE8, 0xEB, 0xEF), weiss, schwarz, QColor(0xFD, 0xE5, 0x9B), QColor(0xF6, 0xF7, 0xF8)), false};
        b[QStringLiteral("tsOffice2010Black")] = {
            QStringLiteral("Fusion"),
            Palette(QColor(0x44, 0x44, 0x44), QColor(0x2E, 0x2E, 0x2E), weiss, QColor(0xFD, 0xC9, 0x5B), QColor(0x5C, 0x5C, 0x5C)), true};
        b[QStringLiteral("tsOffice2013Gray")] = {QStringLiteral("Fusion"),
                                                 Palette(QColor(0xD5, 0xD5, 0xD5), weiss, QColor(0x44, 0x44, 0x44), QColor(0x2B, 0x57, 0x9A)), false};
        b[QStringLiteral("tsOffice2013LightGray")] = {
            QStringLiteral("Fusion"), Palette(QColor(0xEE, 0xEE, 0xEE), weiss, QColor(0x44, 0x44, 0x44), QColor(0x2B, 0x57, 0x9A)), false};
        b[QStringLiteral("tsOffice2013White")] = {
            QStringLiteral("Fusion"), Palette(weiss, weiss, QColor(0x44, 0x44, 0x44), QColor(0x2B, 0x57, 0x9A), QColor(0xF7, 0xF7, 0xF7)), false};
        b[QStringLiteral("tsOffice2016Black")] = {
            QStringLiteral("Fusion"),
            Palette(QColor(0x26, 0x26, 0x26), QColor(0x36, 0x36, 0x36), QColor(0xF0, 0xF0, 0xF0), QColor(0x21, 0x73, 0x46), QColor(0x44, 0x44, 0x44)),
            true};
        b[QStringLiteral("tsOffice2016Gray")] = {
            QStringLiteral("Fusion"),
            Palette(QColor(0xB2, 0xB2, 0xB2), QColor(0xF0, 0xF0, 0xF0), QColor(0x26, 0x26, 0x26), QColor(0x21, 0x73, 0x46), QColor(0xD4, 0xD4, 0xD4)),
            false};
        b[QStringLiteral("tsOffice2016White")] = {
            QStringLiteral("Fusion"), Palette(QColor(0xF4, 0xF4, 0xF4), weiss, QColor(0x26, 0x26, 0x26), QColor(0x21, 0x73, 0x46), weiss), false};
        b[QStringLiteral("tsOffice2019Black")] = {
            QStringLiteral("Fusion"),
            Palette(QColor(0x1F, 0x1F, 0x1F), QColor(0x2B, 0x2B, 0x2B), QColor(0xF3, 0xF3, 0xF3), QColor(0x18, 0x5A, 0xBD), QColor(0x3A, 0x3A, 0x3A)),
            true};
        b[QStringLiteral("tsOffice2019Gray")] = {
            QStringLiteral("Fusion"),
            Palette(QColor(0xC8, 0xC8, 0xC8), QColor(0xF3, 0xF3, 0xF3), QColor(0x26, 0x26, 0x26), QColor(0x18, 0x5A, 0xBD), QColor(0xE1, 0xE1, 0xE1)),
            false};
        b[QStringLiteral("tsOffice2019White")] = {
            QStringLiteral("Fusion"), Palette(QColor(0xFA, 0xFA, 0xFA), weiss, QColor(0x26, 0x26, 0x26), QColor(0x18, 0x5A, 0xBD), weiss), false};
        // This row must exist, because the fallback below fetches it with at(), which throws for a
        // missing key. Its empty palette is replaced below by the one Fusion supplies.
        b[QStringLiteral("tsTerminal")] = {QStringLiteral("Fusion"), QPalette(), false};
        return b;
    }();
    // The test for end() comes first, since `treffer` may be dereferenced only after a hit.
    const auto treffer = bilder.find(Darstellung::DesignStil(index));
    const bool standard = treffer == bilder.end() || treffer->first == QStringLiteral("tsTerminal");
    // A copy, because the palette is still changed below while the shared table stays as built.
    tDesignbild bild = standard ? bilder.at(QStringLiteral("tsTerminal")) : treffer->second;
    // "Standard" is known by its name: an empty QPalette() is the application's palette of the moment, so
    // comparing with it took a dark design, once applied, for "Standard" and showed it light.
    if (standard) {
        // "Standard": the plain look of the platform style.
        if (QStyle* stil = QStyleFactory::create(QStringLiteral("Fusion"))) {
            // The style object is needed just to ask for its palette and is not installed, so it
            // is deleted here at once.
            bild.Palette = stil->standardPalette();
            delete stil;
        }
    }
    // Fusion's own palette too: its white on the light blue highlight read 3.7 : 1.
    MacheLesbar(bild.Palette);
    return bild;
}

void KennzeichnePlatzhalter(QLineEdit& feld)
{
    // The lambda holds a reference to the field. That is sound because the field is also the
    // context object of the connection, which ends when the field is destroyed.
    auto kennzeichne = [&feld] {
        QFont schrift = feld.font();
        schrift.setItalic(feld.text().isEmpty());
        feld.setFont(schrift);
    };
    // textChanged also comes when the program sets the text, so the slant is right for loaded
    // values as well as typed ones. Each call of this function adds another connection, so one
    // call per field is enough.
    QObject::connect(&feld, &QLineEdit::textChanged, &feld, kennzeichne);
    // The signal comes only with a change; a field that starts out empty needs this first pass.
    kennzeichne();
}

void SetzeDesign(int index)
{
    const tDesignbild bild = Designbild(index);
    // Setting a style makes Qt polish all widgets anew, so it is skipped when the right one is
    // active. The comparison ignores case because Qt may report the name as "fusion".
    if (!QApplication::style() || QApplication::style()->name().compare(bild.Stil, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(bild.Stil);
    // Last, because a change of style can bring in a palette of its own.
    QApplication::setPalette(bild.Palette);
}

namespace {

/** Calls `setze(name, action or button)` for every action and tool button of the window that names its icon. */
template <typename F> void FuerJedesSymbol(QWidget& fenster, F setze)
{
    // findChildren searches the whole tree below the window. An action without the property yields
    // an empty string and is passed over. `setze` receives a setter instead of the object, so one
    // callback serves actions and buttons; as the two setters differ in type, the callback takes
    // it as `auto`.
    for (QAction* aktion : fenster.findChildren<QAction*>()) {
        const QString symbol = aktion->property("symbol").toString();
        if (!symbol.isEmpty())
            setze(symbol, [aktion](const QIcon& i) { aktion->setIcon(i); });
    }
    // A button that shows an action takes its icon from the action.
    for (QToolButton* knopf : fenster.findChildren<QToolButton*>()) {
        const QString symbol = knopf->property("symbol").toString();
        if (!symbol.isEmpty() && !knopf->defaultAction())
            setze(symbol, [knopf](const QIcon& i) { knopf->setIcon(i); });
    }
}

} // namespace

void SetzeIconSet(QWidget& fenster, int iconSet)
{
    // Only the two built-in collections can be selected; any other set keeps the images as they are.
    if (iconSet != 0 && iconSet != 1)
        return;
    FuerJedesSymbol(fenster, [iconSet](const QString& symbol, auto setzeSymbol) { setzeSymbol(Symbole::Symbol(symbol, iconSet)); });
}

void ErsetzeIcons(QWidget& fenster, tIconDat& icons, int iconSet, bool erzwingen, Benutzerdialoge& dialoge)
{
    // Without a store file the window keeps the icons it has.
    if (icons.DBFN.isEmpty() || !QFileInfo(icons.DBFN).isFile())
        return;
    // Loading comes before the check on the set below, so a changed set is loaded even when
    // nothing is replaced. Going from collection 1 to set 0 unforced loads and then returns;
    // forced, it goes on to the images.
    if (iconSet != icons.ColID || erzwingen)
        Iconstore::LadeIcons(icons, iconSet, dialoge);
    if (!erzwingen && iconSet <= 0)
        return;
    // A name the collection lacks, or an SVG that yields no icon, leaves the present image in
    // place. The built-in icon therefore serves as fallback if it was set before.
    FuerJedesSymbol(fenster, [&icons](const QString& symbol, auto setzeSymbol) {
        const QString svg = Iconstore::SucheIcon(icons, symbol);
        if (svg.isEmpty())
            return;
        if (const QIcon ersatz = Symbole::AusSvg(svg); !ersatz.isNull())
            setzeSymbol(ersatz);
    });
}

void WendeDarstellungAn(QWidget& fenster, const tDarstellung& madat, tIconDat& icons, Benutzerdialoge& dialoge, bool erzwingen, tSymbolquelle quelle)
{
    QFont schrift = fenster.font();
    // The chosen font comes first and the window's previous family second, so Qt has a substitute
    // when the first is not installed.
    schrift.setFamilies({madat.BildschirmFont, schrift.family()});
    fenster.setFont(schrift);
    // One marker colour for all grids of the window. The text on it turns at lightness 140: a
    // marker of 141 gets black text, one of 140 white.
    const QColor marker = Farben::AusWindowsFarbe(madat.MarkierungsBalkenFarbe, fenster.palette());
    for (QTableView* tabelle : fenster.findChildren<QTableView*>()) {
        QPalette p = tabelle->palette();
        // Without a group this colours the inactive state too, so the active row looks the same
        // when the grid loses the focus.
        p.setColor(QPalette::Highlight, marker);
        // The text on the marker stays readable on a light marker colour as on a dark one.
        p.setColor(QPalette::HighlightedText, marker.lightness() > 140 ? QColor(Qt::black) : QColor(Qt::white));
        tabelle->setPalette(p);
    }
    // The order matters: this pass sets the built-in images, and the store then replaces those it
    // has a variant for. The other way round the built-in images would cover the variants.
    SetzeIconSet(fenster, madat.IconSet);
    if (quelle == tSymbolquelle::MitIconstore)
        ErsetzeIcons(fenster, icons, madat.IconSet, erzwingen, dialoge);
}

// Needs an existing application object, which becomes the translator's parent. It belongs before
// the first window is built, since texts already fetched do not change by themselves.
bool LadeDeutscheTexte()
{
    // Owned by the application, which outlives every window.
    auto* uebersetzung = new QTranslator(qApp);
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt tries the names from the most specific on, such as qtbase_de_DE.qm and then qtbase_de.qm.
    if (!uebersetzung->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"), ordner)) {
        delete uebersetzung;
        return false;
    }
    // Installing does not pass ownership to Qt, hence the parent given above.
    return QCoreApplication::installTranslator(uebersetzung);
}

void Sanduhr()
{
    // Qt stacks override cursors: two nested calls need two calls of SanduhrAus before the normal
    // cursor returns, so every way out of the slow work must reach its own.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void SanduhrAus()
{
    QApplication::restoreOverrideCursor();
}

} // namespace Erscheinungsbild
