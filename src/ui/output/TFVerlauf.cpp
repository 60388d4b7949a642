/*
 * Builds a dialog with two read-only tables from an already computed history: the periods above,
 * the hours per school year below. All the work happens in the constructor, which copies the
 * values into cell texts, so the dialog does not follow later changes to the data. Each table is
 * created with its final row count and then filled in the order of its container, with `zeile`
 * counting along. Sizes are taken from the filled tables, so filling comes before fitting.
 */
#include "ui/output/TFVerlauf.h"

#include "auxiliary/Hilfe.h"
#include "ui/basis/Hilfefenster.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Without `ItemIsEditable` a cell can be selected but not changed. The table owns the item once
// `setItem` has taken it.
QTableWidgetItem* Zelle(const QString& text, bool rechts = false)
{
    auto* zelle = new QTableWidgetItem(text);
    zelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (rechts)
        zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return zelle;
}

} // namespace

TFVerlauf::TFVerlauf(const Lehrkraftverlauf::tVerlauf& verlauf, const QString& lehrkraft, QWidget* eltern)
    : QDialog(eltern)
{
    setObjectName(QStringLiteral("TFVerlauf"));
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::Abrechnung);
    setWindowTitle(QStringLiteral("Verlauf der Lehrkraft: ") + lehrkraft);
    const QLocale deutsch(QLocale::German);

    m_tabelle = new QTableWidget(static_cast<int>(verlauf.Perioden.size()), 12, this);
    m_tabelle->setObjectName(QStringLiteral("Zeitraeume"));
    m_tabelle->setAccessibleName(QStringLiteral("Zeiträume"));
    m_tabelle->setHorizontalHeaderLabels({QStringLiteral("Zeitraum"), QStringLiteral("Monat 1"), QStringLiteral("Monat 2"), QStringLiteral("Monat 3"),
                                          QStringLiteral("Monat 4"), QStringLiteral("Monat 5"), QStringLiteral("Monat 6"), QStringLiteral("Schl."),
                                          QStringLiteral("Status"), QStringLiteral("Art"), QStringLiteral("Summe"), QStringLiteral("Export")});
    m_tabelle->verticalHeader()->hide();
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next control instead of walking through its cells.
    m_tabelle->setTabKeyNavigation(false);
    int zeile = 0;
    for (const Lehrkraftverlauf::tPeriode& p : verlauf.Perioden) {
        // `front()` and `back()` need at least one month per period. A period without an archive
        // name is marked as running.
        m_tabelle->setItem(
            zeile, 0,
            Zelle(p.Monate.front() + QStringLiteral(" – ") + p.Monate.back() + (p.Archiv.isEmpty() ? QStringLiteral(" (laufend)") : QString())));
        // Month k goes to column k + 1, so the indexes 0 to 5 fill columns 1 to 6; a seventh would
        // reach the key column. `Monate` and `Merkmale` must be at least as long as `Stunden`.
        for (size_t k = 0; k < p.Stunden.size(); ++k) {
            // The month name appears only with hours, but a mark is shown even without them.
            QString text = p.Stunden[k].isEmpty() ? QString() : p.Monate[k] + QStringLiteral(": ") + p.Stunden[k];
            if (!p.Merkmale[k].isEmpty())
                text += QLatin1Char(' ') + p.Merkmale[k];
            m_tabelle->setItem(zeile, static_cast<int>(k) + 1, Zelle(text, true));
        }
        m_tabelle->setItem(zeile, 7, Zelle(p.Schluessel));
        m_tabelle->setItem(zeile, 8, Zelle(p.Status));
        m_tabelle->setItem(zeile, 9, Zelle(p.Art));
        // One decimal in German notation: 12.5 becomes "12,5".
        m_tabelle->setItem(zeile, 10, Zelle(deutsch.toString(p.Summe, 'f', 1), true));
        m_tabelle->setItem(
            zeile, 11,
            Zelle(p.Hinweis + (p.Exportiert.isValid()
                                   ? QStringLiteral(" (") + p.Exportiert.toString(QStringLiteral("dd.MM.yyyy HH:mm")) + QLatin1Char(')')
                                   : QString())));
        ++zeile;
    }
    m_tabelle->resizeColumnsToContents();

    m_schuljahre = new QTableWidget(static_cast<int>(verlauf.JeSchuljahr.size()), 2, this);
    m_schuljahre->setObjectName(QStringLiteral("Schuljahre"));
    m_schuljahre->setAccessibleName(QStringLiteral("Stunden je Schuljahr"));
    m_schuljahre->setHorizontalHeaderLabels({QStringLiteral("Schuljahr"), QStringLiteral("Stunden")});
    m_schuljahre->verticalHeader()->hide();
    m_schuljahre->setTabKeyNavigation(false);
    zeile = 0;
    for (const auto& [jahr, stunden] : verlauf.JeSchuljahr) {
        m_schuljahre->setItem(zeile, 0, Zelle(jahr));
        m_schuljahre->setItem(zeile, 1, Zelle(deutsch.toString(stunden, 'f', 1), true));
        ++zeile;
    }
    m_schuljahre->resizeColumnsToContents();
    // The hidden vertical header still knows the total height of the rows. The table grows no
    // taller than its content, which leaves spare height to the periods.
    m_schuljahre->setMaximumHeight(m_schuljahre->horizontalHeader()->height() + 4 + m_schuljahre->verticalHeader()->length());

    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* titelZeitraeume = new QLabel(QStringLiteral("&Zeiträume"), this);
    titelZeitraeume->setBuddy(m_tabelle);
    auto* titelJahre = new QLabel(QStringLiteral("Stunden je &Schuljahr (August bis Juli)"), this);
    titelJahre->setBuddy(m_schuljahre);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titelZeitraeume);
    layout->addWidget(m_tabelle, 1);
    layout->addWidget(titelJahre);
    layout->addWidget(m_schuljahre);
    layout->addWidget(knoepfe);
    // As wide as the columns plus 40, at most 1100: columns of 900 give 940, columns of 1200 give
    // 1100.
    resize(std::min(1100, m_tabelle->horizontalHeader()->length() + 40), 420);
}
