/*
 * Supplies the editors, colours, check signs and sizes of the register's cells to the views that
 * use it. An edit runs through createEditor, setEditorData and setModelData, and the text of line
 * editors then passes through Uebernimm, where the Pruefer callback may change or refuse it before
 * the model gets it. Drawing and measuring share initStyleOption, and the flag m_misstGerade tells
 * it which of the two is going on. The callbacks Pruefer, Farbe and Pruefstand may be left unset:
 * texts are then taken over unchecked, and cells have no colours of Farbe's and no sign.
 */
#include "RegisterDelegate.h"

#include "basis/Farben.h"
#include "register/RegisterModell.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QToolTip>
#include <QWidgetAction>

// The line holds the keyboard focus for the whole widget: the focus proxy passes it on when the
// view focuses the editor, and the button takes none. A click on the button therefore does not in
// itself move the focus out of the line, which could end the edit.
KnopfEditor::KnopfEditor(QWidget* parent)
    : QWidget(parent)
    , m_zeile(new QLineEdit(this))
    , m_knopf(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_zeile, 1);
    layout->addWidget(m_knopf);
    m_knopf->setText(QStringLiteral("…"));
    m_knopf->setFocusPolicy(Qt::NoFocus);
    m_zeile->setFrame(false);
    setFocusProxy(m_zeile);
    connect(m_knopf, &QToolButton::clicked, this, &KnopfEditor::KnopfGeklickt);
}

RegisterDelegate::RegisterDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// Null when the index belongs to another kind of model, for instance a proxy; createEditor then
// falls back to Qt's standard editor.
static const RegisterModell* Modell(const QModelIndex& index)
{
    return qobject_cast<const RegisterModell*>(index.model());
}

QWidget* RegisterDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const RegisterModell* modell = Modell(index);
    if (!modell)
        return QStyledItemDelegate::createEditor(parent, option, index);
    using Art = RegisterModell::EditorArt;
    // The kind is asked for by column and row, so cells of one column may have different editors.
    switch (modell->Editor(index.column(), index.row())) {
    case Art::Zahl: {
        auto* zeile = new QLineEdit(parent);
        zeile->setFrame(false);
        zeile->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Hours: a decimal number with comma or point, nothing else.
        zeile->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,6}([,.]\\d{0,4})?")), zeile));
        return zeile;
    }
    case Art::Datum: {
        auto* editor = new KnopfEditor(parent);
        // Restricts the characters and the length, not the date itself: "31.12.1980" fits in the
        // ten places, but so does "99.99.9999". Whether the date exists is left to Pruefer when
        // the edit is taken over.
        editor->Zeile()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), editor->Zeile()));
        // The menu belongs to the editor and the calendar to the menu, so both go when the view
        // deletes the editor.
        auto* menue = new QMenu(editor);
        auto* kalender = new QCalendarWidget(menue);
        kalender->setGridVisible(true);
        kalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
        auto* eintrag = new QWidgetAction(menue);
        eintrag->setDefaultWidget(kalender);
        menue->addAction(eintrag);
        connect(editor, &KnopfEditor::KnopfGeklickt, editor, [editor, menue, kalender] {
            const QDate d = QDate::fromString(editor->Zeile()->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
            // The calendar opens at the date already typed. Text that is empty or not complete as
            // dd.MM.yyyy gives no valid date, and the calendar then opens at 1 January 1980.
            kalender->setSelectedDate(d.isValid() ? d : QDate(1980, 1, 1));
            menue->popup(editor->Knopf()->mapToGlobal(QPoint(0, editor->Knopf()->height())));
        });
        connect(kalender, &QCalendarWidget::clicked, editor, [editor, menue](QDate d) {
            // A click in the calendar fills the line and leaves the edit open: the model is not
            // touched until the view commits the editor. The focus goes back to the line so that
            // Enter can do that.
            editor->Zeile()->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
            menue->close();
            editor->Zeile()->setFocus();
        });
        return editor;
    }
    case Art::Schluessel: {
        auto* editor = new KnopfEditor(parent);
        // A persistent index follows its cell when rows are inserted or removed while the editor
        // is open; a plain index could then point at another row.
        const QPersistentModelIndex ziel(index);
        connect(editor, &KnopfEditor::KnopfGeklickt, this, [this, editor, ziel] { emit SchluesselAuswahl(editor->Zeile(), ziel); });
        return editor;
    }
    // Without an editor the view starts no edit; a box is switched through its check state
    // instead.
    case Art::Keiner:
    case Art::Kaestchen:
        return nullptr;
    case Art::Text:
        break;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void RegisterDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // A screen reader names the editor as the cell: its column, and in a month whose row it is.
    auto* feld = qobject_cast<KnopfEditor*>(editor) ? static_cast<KnopfEditor*>(editor)->Zeile() : qobject_cast<QLineEdit*>(editor);
    if (feld) {
        feld->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
        feld->setAccessibleDescription(index.data(Qt::AccessibleDescriptionRole).toString());
    }
    // KnopfEditor is a plain QWidget without a user property, through which the base class would
    // fill it, so its inner line is set by hand. A bare QLineEdit goes on to the base class.
    if (auto* k = qobject_cast<KnopfEditor*>(editor)) {
        k->Zeile()->setText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// Both kinds of line editor go through Uebernimm and so through Pruefer. An editor that is neither
// is written by the base class, without that check.
void RegisterDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* k = qobject_cast<KnopfEditor*>(editor)) {
        Uebernimm(model, index, k->Zeile()->text());
        return;
    }
    if (auto* zeile = qobject_cast<QLineEdit*>(editor)) {
        Uebernimm(model, index, zeile->text());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

// The text comes by value because Pruefer gets it by reference and may rewrite it: what is stored
// is the rewritten text. A refused text is dropped and the model keeps its value.
void RegisterDelegate::Uebernimm(QAbstractItemModel* model, const QModelIndex& index, QString text) const
{
    // A check may show a dialog; the editor losing its focus to it must not commit a second time.
    if (m_prueftGerade)
        return;
    m_prueftGerade = true;
    const bool gueltig = !Pruefer || Pruefer(index, text);
    m_prueftGerade = false;
    if (gueltig)
        model->setData(index, text, Qt::EditRole);
}

void RegisterDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

// The order decides which colour wins. The mark of a user's change replaces the background that
// Farbe gave, while a text colour from Farbe stays, even on that mark. Without one, the text
// colour is chosen last, from the final background.
void RegisterDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Colours take no room: a size is measured without them (thousands of cells when columns are fitted).
    if (m_misstGerade)
        return;
    bool eigeneSchrift = false;
    if (Farbe) {
        const Zellregeln::tZellfarbe farbe = Farbe(index);
        if (farbe.Hintergrund)
            option->backgroundBrush = *farbe.Hintergrund;
        if (farbe.Text)
            option->palette.setColor(QPalette::Text, *farbe.Text);
        eigeneSchrift = farbe.Text.has_value();
    }
    if (index.data(RegisterModell::VomBenutzerGeaendertRolle).toBool())
        option->backgroundBrush = AenderungsFarbe();
    // The register's own cell colours are light or strong whatever the design: the text takes the colour
    // that reads on them (a dark design's near-white text on a white row would not).
    if (option->backgroundBrush.style() != Qt::NoBrush && !eigeneSchrift)
        option->palette.setColor(QPalette::Text, Farben::SchriftAuf(option->backgroundBrush.color()));
}

namespace {

// Row 0 is the caption row and has no check, so signs begin at row 1, in column 0.
bool MitPruefzeichen(const std::function<Zeilenpruefung::tErgebnis(int)>& pruefstand, const QModelIndex& index)
{
    return pruefstand && index.column() == 0 && index.row() > 0;
}

/** The sign of a row's check: a tick, a warning triangle, a ring, told apart by shape as well as colour. */
void ZeichnePruefzeichen(QPainter* maler, const QRect& platz, tPruefergebnis::tArt zustand)
{
    // Middle tones, which stand out on the light rows and on a dark design's base alike.
    const int seite = std::min(platz.width(), platz.height()) - 4;
    // A row 20 pixels high gives min(16, 20) - 4 = 12 for the side. At a height of 9 it would be
    // 5, too small to tell the shapes apart, and nothing is drawn.
    if (seite < 6)
        return;
    const QRectF r(platz.center().x() - seite / 2.0, platz.center().y() - seite / 2.0, seite, seite);
    maler->save();
    maler->setRenderHint(QPainter::Antialiasing);
    switch (zustand) {
    case tPruefergebnis::tArt::Besteht:
    case tPruefergebnis::tArt::Exportiert: {
        // The stroke grows with the sign but keeps a minimum: at a side of 12 it is 12 / 6 = 2
        // pixels. The points below are fractions of the square, so the tick keeps its form at
        // other sizes.
        QPen stift(QColor(0x38, 0x8E, 0x3C), std::max(2.0, seite / 6.0));
        stift.setCapStyle(Qt::RoundCap);
        stift.setJoinStyle(Qt::RoundJoin);
        maler->setPen(stift);
        maler->drawPolyline(QPolygonF{{r.left() + r.width() * 0.12, r.top() + r.height() * 0.55},
                                      {r.left() + r.width() * 0.42, r.top() + r.height() * 0.85},
                                      {r.right() - r.width() * 0.08, r.top() + r.height() * 0.18}});
        break;
    }
    case tPruefergebnis::tArt::Abgelehnt: {
        const QColor rot(0xE5, 0x39, 0x35);
        maler->setPen(Qt::NoPen);
        maler->setBrush(rot);
        maler->drawPolygon(QPolygonF{{r.center().x(), r.top()}, {r.right(), r.bottom()}, {r.left(), r.bottom()}});
        maler->setPen(QPen(Qt::white, std::max(1.5, seite / 8.0), Qt::SolidLine, Qt::RoundCap));
        maler->drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.35), QPointF(r.center().x(), r.top() + r.height() * 0.68));
        maler->drawPoint(QPointF(r.center().x(), r.top() + r.height() * 0.84));
        break;
    }
    case tPruefergebnis::tArt::NichtMarkiert:
        maler->setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 1.5));
        maler->setBrush(Qt::NoBrush);
        // A fifth of the side is taken off all round: a side of 12 leaves a ring 7.2 pixels wide,
        // smaller than the other signs.
        maler->drawEllipse(r.adjusted(seite * 0.2, seite * 0.2, -seite * 0.2, -seite * 0.2));
        break;
    }
    maler->restore();
}

} // namespace

QString RegisterDelegate::Pruefhinweis(const Zeilenpruefung::tErgebnis& e)
{
    switch (e.Art) {
    case tPruefergebnis::tArt::Besteht:
    case tPruefergebnis::tArt::Exportiert:
        return QStringLiteral("Die Zeile besteht die Prüfung des ZOF-Exports.");
    case tPruefergebnis::tArt::Abgelehnt:
        return QStringLiteral("Der ZOF-Export würde die Zeile ablehnen: ") + e.Text;
    case tPruefergebnis::tArt::NichtMarkiert:
        break;
    }
    return QStringLiteral("Die Zeile ist nicht zum Export markiert.");
}

void RegisterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!MitPruefzeichen(Pruefstand, index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell keeps its box and number on the left; the sign takes the place at its right end.
    QStyleOptionViewItem zelle(option);
    // QRect::right() is the last pixel inside. For a cell from 0 to 99 the contents end at 83 and
    // the sign's place covers 84 to 99, so the two neither overlap nor leave a gap.
    zelle.rect.setRight(option.rect.right() - Zeichenbreite);
    QStyledItemDelegate::paint(painter, zelle, index);
    const QRect platz(option.rect.right() - Zeichenbreite + 1, option.rect.top(), Zeichenbreite, option.rect.height());
    ZeichnePruefzeichen(painter, platz, Pruefstand(index.row()).Art);
}

bool RegisterDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The hint appears over the whole cell, not just over the sign, and takes the place of a
    // tooltip from the model.
    if (event && event->type() == QEvent::ToolTip && MitPruefzeichen(Pruefstand, index)) {
        QToolTip::showText(event->globalPos(), Pruefhinweis(Pruefstand(index.row())), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QSize RegisterDelegate::Miss(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class calls initStyleOption from its sizeHint, which is where the flag takes
    // effect. The rollback restores the old value on leaving, so the next paint has its colours
    // again.
    const QScopedValueRollback misst(m_misstGerade, true);
    return QStyledItemDelegate::sizeHint(option, index);
}

QSize RegisterDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Cells with a sign are handled before the memory is looked at: they are measured afresh on
    // each call, and their extra 16 pixels are not stored.
    if (MitPruefzeichen(Pruefstand, index))
        return Miss(option, index) + QSize(Zeichenbreite, 0);
    if (!m_groessenMerken)
        return Miss(option, index);
    // Sizes are kept apart by widget, as the font and style in the option can differ between
    // views.
    QHash<quint64, QSize>& groessen = m_groessen[option.widget];
    // Row in the upper 32 bits, column in the lower: row 2, column 3 gives 2 * 4294967296 + 3 =
    // 8589934595. No two cells of a table share a key.
    const quint64 schluessel = (quint64(quint32(index.row())) << 32) | quint32(index.column());
    const auto treffer = groessen.constFind(schluessel);
    if (treffer != groessen.constEnd())
        return *treffer;
    const QSize groesse = Miss(option, index);
    groessen.insert(schluessel, groesse);
    return groesse;
}

// Clearing on both calls means that a new fitting starts without old sizes. While it is on, a
// remembered size is not renewed when the cell's contents change, so it must be switched off after
// the passes.
void RegisterDelegate::MerkeGroessen(bool an)
{
    m_groessenMerken = an;
    m_groessen.clear();
}
