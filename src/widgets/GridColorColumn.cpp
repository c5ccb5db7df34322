/*
 * Delegate for a colour column. paint draws the cell's usual background without its text, then a
 * swatch of the codec-decoded value. createEditor gives a button whose click runs chooseColor,
 * which starts the row's edit and opens the colour dialog through the Prompter. On acceptance it
 * stores the colour on the button and emits commitData, so setModelData encodes it into the model.
 * Two dynamic properties on the button carry the colour and whether the user chose it from one
 * call to the next.
 */
#include "GridColorColumn.h"

#include "DataGrid.h"
#include "ErrorBoundary.h"
#include "GridSourceModel.h"
#include "GridViewModel.h"
#include "Prompter.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

namespace torvel {

namespace {
// Editor properties: the colour it holds and whether the user chose it.
constexpr auto ColorProperty = "torvelColor";
constexpr auto ChangedProperty = "torvelChanged";

// Example: a cell 100 wide and 24 high gives side 16 and a 32×16 swatch placed 4 in from the left
// and 4 down from the top. The side is never below 4, and the width never exceeds the cell width
// less 8.
QRect swatchRect(const QRect& cell)
{
    const int side = qMax(4, cell.height() - 8);
    return QRect(cell.left() + 4, cell.top() + (cell.height() - side) / 2, qMin(cell.width() - 8, side * 2), side);
}
} // namespace

GridColorColumn::GridColorColumn(DataGrid& grid, Codec codec)
    : QStyledItemDelegate(&grid), m_grid(grid), m_codec(std::move(codec))
{
}

QWidget* GridColorColumn::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // A cell with no source row (a negative sourceRow) gets no editor, so it cannot be edited
    // here.
    if (m_grid.viewModel()->sourceRow(index) < 0) {
        return nullptr;
    }
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("colorEditor"));
    button->setText(QStringLiteral("..."));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoFillBackground(true);
    const QPersistentModelIndex cell(index);
    // The const_cast lets the click call the non-const chooseColor; with the delegate as context,
    // the connection ends when the delegate is destroyed.
    auto* self = const_cast<GridColorColumn*>(this);
    // The persistent index keeps pointing at the same cell if rows move while the editor is open.
    connect(button, &QToolButton::clicked, self, [self, button, cell] { self->chooseColor(button, cell); });
    return button;
}

void GridColorColumn::showColor(QToolButton* editor, const QColor& color)
{
    QPixmap swatch(24, 12);
    swatch.fill(color.isValid() ? color : QColor(Qt::transparent));
    editor->setIcon(QIcon(swatch));
    editor->setProperty(ColorProperty, color);
}

void GridColorColumn::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* button = qobject_cast<QToolButton*>(editor);
    // Once the user has chosen a colour, a later refresh from the model does not overwrite it on
    // the button.
    if (button && !button->property(ChangedProperty).toBool()) {
        showColor(button, m_codec.decode(index.data(Qt::EditRole)));
    }
}

void GridColorColumn::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (!editor->property(ChangedProperty).toBool()) {
        return;   // opened and left: the record is not touched
    }
    const QColor color = editor->property(ColorProperty).value<QColor>();
    // An invalid colour is stored as a null QVariant, not passed to the codec.
    model->setData(index, color.isValid() ? m_codec.encode(color) : QVariant(), Qt::EditRole);
}

// The row's edit starts before the dialog opens, so a refusing guard speaks
// before any colour is chosen; a refused edit closes the editor.
void GridColorColumn::chooseColor(QToolButton* editor, const QPersistentModelIndex& index)
{
    GridSourceModel* source = m_grid.model();
    const int row = m_grid.viewModel()->sourceRow(index);
    bool editing = false;
    // runAtBoundary turns a database error from beginRowEdit into the error dialog and leaves
    // editing false, so an error closes the editor just as a refusal does.
    runAtBoundary([&] { editing = source && row >= 0 && source->beginRowEdit(row); });
    if (!editing) {
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return;
    }
    // The modal dialog runs an event loop in which the editor may be destroyed; the guard detects
    // that so the button is not touched afterwards.
    const QPointer<QToolButton> guard(editor);
    QColorDialog dialog(editor->property(ColorProperty).value<QColor>(), editor->window());
    dialog.setObjectName(QStringLiteral("colorDialog"));
    const bool chosen = Prompter::current().exec(dialog) == QDialog::Accepted;
    if (!guard) {
        return;
    }
    // A cancelled dialog leaves ChangedProperty false, so setModelData later does nothing and the
    // record keeps its value.
    if (chosen && dialog.currentColor().isValid()) {
        showColor(editor, dialog.currentColor());
        editor->setProperty(ChangedProperty, true);
        emit commitData(editor);
    }
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridColorColumn::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();   // the stored number means nothing to the eye
    const QWidget* widget = option.widget;
    // Without a widget there is no style to draw the background with; the swatch is still drawn.
    QStyle* style = widget ? widget->style() : nullptr;
    if (style) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    }
    // A cell with no source row, or a value the codec decodes to an invalid colour, shows only its
    // background.
    const QColor color = m_grid.viewModel()->sourceRow(index) >= 0 ? m_codec.decode(index.data(Qt::EditRole)) : QColor();
    if (!color.isValid()) {
        return;
    }
    const QRect swatch = swatchRect(option.rect);
    painter->save();
    painter->fillRect(swatch, color);
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawRect(swatch.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace torvel
