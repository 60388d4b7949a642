/*
 * Keeps a table of designs and serves it in two directions: all captions in table order, or the
 * style name for one position. Because both lookups read the same array, the position of a caption
 * in the returned list is the index that yields its style. Separately, a stored window placement
 * is corrected in place against the desktop rectangle, first the position, then the size. None of
 * the functions keeps state between calls.
 */
#include "app/Darstellung.h"

#include <array>

namespace Darstellung {

namespace {

struct tDesign {
    const char16_t* Name;
    const char16_t* Stil;
};

// Position is the only link between a caption and its index, so inserting or moving a row shifts
// the meaning of each index after it. The size must match the number of rows, since a larger one
// would leave null pointers at the end.
constexpr std::array<tDesign, 25> Designs = {{
    {u"Windows XP", u"tsWindowsXP"},
    {u"Windows Vista", u"tsWindowsVista"},
    {u"Windows 7", u"tsWindows7"},
    {u"Windows 8", u"tsWindows8"},
    {u"Windows 10", u"tsWindows10"},
    {u"Office 2003 Blau", u"tsOffice2003Blue"},
    {u"Office 2003 klassisch", u"tsOffice2003Classic"},
    {u"Office 2003 Oliv", u"tsOffice2003Olive"},
    {u"Office 2003 Silber", u"tsOffice2003Silver"},
    {u"Office 2007 Luna", u"tsOffice2010Blue"},
    {u"Office 2007 Obsidian", u"tsOffice2007Luna"},
    {u"Office 2007 Silber", u"tsOffice2007Obsidian"},
    {u"Office 2010 Blau", u"tsOffice2007Silver"},
    {u"Office 2010 Silber", u"tsOffice2010Silver"},
    {u"Office 2010 Schwarz", u"tsOffice2010Black"},
    {u"Office 2013 Grau", u"tsOffice2013Gray"},
    {u"Office 2013 Hellgrau", u"tsOffice2013LightGray"},
    {u"Office 2013 Weiss", u"tsOffice2013White"},
    {u"Office 2016 Schwarz", u"tsOffice2016Black"},
    {u"Office 2016 Grau", u"tsOffice2016Gray"},
    {u"Office 2016 Weiss", u"tsOffice2016White"},
    {u"Office 2019 Schwarz", u"tsOffice2019Black"},
    {u"Office 2019 Grau", u"tsOffice2019Gray"},
    {u"Office 2019 Weiss", u"tsOffice2019White"},
    {u"Standard", u"tsTerminal"},
}};

} // namespace

QStringList Designnamen()
{
    QStringList namen;
    for (const tDesign& d : Designs)
        namen << QString::fromUtf16(d.Name);
    return namen;
}

QString DesignStil(int index)
{
    // The check comes before the cast, because a negative int would turn into a huge size_t. Index
    // 24 is the last one in the table, 25 already takes the fallback.
    if (index < 0 || index >= static_cast<int>(Designs.size()))
        return QStringLiteral("tsTerminal");
    return QString::fromUtf16(Designs[static_cast<size_t>(index)].Stil);
}

void PruefeBildschirm(tFormular& lage, const QRect& desktop, int standardBreite, int standardHoehe)
{
    // The edge is the first coordinate beyond the desktop; QRect::right() would give one less. A
    // desktop from 0 with width 1920 gives 1920, so L = 1536 (0.8 * 1920) is moved to the left
    // edge and 1535 stays.
    const double rechts = desktop.left() + desktop.width();
    const double unten = desktop.top() + desktop.height();
    if (lage.L >= 0.8 * rechts)
        lage.L = desktop.left();
    if (lage.T >= 0.8 * unten)
        lage.T = desktop.top();
    // These two use the stored size, before a size of zero is replaced.
    if (lage.L + 0.8 * lage.W <= desktop.left())
        lage.L = desktop.left();
    // Moves the window down when at most the lowest fifth of it would show. With the desktop top
    // at 0 and H = 600, T = -480 is moved to 0, while T = -479 stays.
    if (lage.T + 0.8 * lage.H <= desktop.top())
        lage.T = desktop.top();
    if (lage.W <= 0)
        lage.W = standardBreite;
    if (lage.H <= 0)
        lage.H = standardHoehe;
}

} // namespace Darstellung
