/*
 * Creates, fills and reads back the cell editors of a DataGrid. The editor is a completing lookup
 * line edit, a lookup combo box, a date-time edit, a check box or a plain line edit, picked from
 * the column's lookup settings and the source field's type. Each editor's first user change goes
 * through userChanged, which flags the editor with a dynamic property and asks the source model to
 * begin editing the row; on refusal, a queued close reverts the editor. setModelData writes
 * nothing unless that flag is set. It turns the editor's content into a code, date-time, boolean,
 * number or text; on bad input it warns through the Prompter and keeps the old value.
 */
#include "GridItemDelegate.h"

#include "DataGrid.h"
#include "DateLineEdit.h"
#include "ErrorBoundary.h"
#include "GridLookupEditor.h"
#include "GridSourceModel.h"
#include "GridTreeView.h"
#include "GridViewModel.h"
#include "NumberText.h"
#include "Prompter.h"

#include "dataset/DatabaseError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QStandardItemModel>
#include <QTreeView>

namespace torvel {

namespace {
// Editor properties: whether the user changed the value, and the lookup codes.
constexpr auto ChangedProperty = "torvelChanged";
// Role under which each lookup combo box item keeps its code, while the display text holds the
// name.
constexpr int CodeRole = Qt::UserRole + 1;

} // namespace

GridItemDelegate::GridItemDelegate(DataGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

void GridItemDelegate::userChanged(QWidget* editor, int sourceRow) const
{
    // Only an editor's first change asks for the row edit; every later change returns here.
    if (editor->property(ChangedProperty).toBool()) {
        return;
    }
    // The flag stays set while the edit is granted and is cleared again only on refusal.
    editor->setProperty(ChangedProperty, true);
    GridSourceModel* source = m_grid.model();
    if (source && source->beginRowEdit(sourceRow)) {
        return;
    }
    // Refused: drop the editor and what was typed into it.
    editor->setProperty(ChangedProperty, false);
    QPointer<QWidget> guard(editor);
    auto* self = const_cast<GridItemDelegate*>(this);
    // The close is queued because this runs inside one of the editor's own signal handlers. The
    // QPointer skips the close if the editor is gone by then. The const_cast is needed to emit a
    // signal from a const method.
    QMetaObject::invokeMethod(
        self,
        [self, guard] {
            if (guard) {
                emit self->closeEditor(guard, QAbstractItemDelegate::RevertModelCache);
            }
        },
        Qt::QueuedConnection);
}

QWidget* GridItemDelegate::createLookupEditor(QWidget* parent, int column) const
{
    const GridLookupColumn* lookup = m_grid.lookupColumn(column);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("lookupEditor"));
    auto* list = new QTreeView(combo);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderHidden(!lookup->headerVisible);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* items = new QStandardItemModel(combo);
    items->setHorizontalHeaderLabels({lookup->headerCaption});
    try {
        // An empty items function gives no entries. createEditor calls this only for items that do
        // not complete, so operator() does return the full list here.
        const QList<GridLookupItem> entries = lookup->items ? lookup->items() : QList<GridLookupItem>();
        for (const GridLookupItem& entry : entries) {
            auto* item = new QStandardItem(entry.name);
            item->setData(entry.code, CodeRole);
            items->appendRow(item);
        }
    } catch (const DatabaseError& error) {
        Prompter::current().error(error);
    }
    combo->setModel(items);
    // The tree view replaces the combo box's list, so a header with headerCaption can be shown.
    // Its last section is stretched once the view is in place.
    combo->setView(list);
    list->header()->setStretchLastSection(true);
    // At least one row is visible even if dropDownRows is zero or negative.
    combo->setMaxVisibleItems(qMax(1, lookup->dropDownRows));
    return combo;
}

QWidget* GridItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    GridSourceModel* source = m_grid.model();
    const int row = m_grid.viewModel()->sourceRow(index);
    // An index that maps to no source row (a negative row) gets no editor, so the cell cannot be
    // edited.
    if (!source || row < 0) {
        return nullptr;
    }
    const int column = index.column();
    // Whether the items complete is asked anew each time an editor opens, so the same column may
    // get either editor.
    if (const GridLookupColumn* lookup = m_grid.lookupColumn(column); lookup && lookup->items.completes()) {
        auto* editor = new GridLookupEditor(lookup->items, parent);
        connect(editor, &QLineEdit::textEdited, this, [this, editor, row] { userChanged(editor, row); });
        // A pick from the matches commits and closes at once, but only when the row edit was
        // granted; a refusal has already queued its own close.
        connect(editor, &GridLookupEditor::chosen, this, [this, editor, row] {
            userChanged(editor, row);
            if (editor->property(ChangedProperty).toBool()) {
                auto* self = const_cast<GridItemDelegate*>(this);
                emit self->commitData(editor);
                emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
            }
        });
        return editor;
    }
    if (m_grid.lookupColumn(column)) {
        auto* combo = static_cast<QComboBox*>(createLookupEditor(parent, column));
        // Choosing an entry commits and closes the same way, only after the row edit was granted.
        connect(combo, &QComboBox::activated, this, [this, combo, row](int) {
            userChanged(combo, row);
            if (combo->property(ChangedProperty).toBool()) {
                auto* self = const_cast<GridItemDelegate*>(this);
                emit self->commitData(combo);
                emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
            }
        });
        return combo;
    }
    // Every type except date-time and boolean gets the plain line edit.
    switch (source->fieldType(column)) {
    case FieldType::DateTime: {
        auto* edit = new DateLineEdit(parent);
        edit->setFrame(false);
        edit->setMode(DateLineEdit::Mode::DateTime);
        connect(edit, &QLineEdit::textEdited, this, [this, edit, row] { userChanged(edit, row); });
        // Picking a day counts as a user change, just like typing.
        connect(edit, &DateLineEdit::dayPicked, this, [this, edit, row] { userChanged(edit, row); });
        return edit;
    }
    case FieldType::Boolean: {
        auto* box = new QCheckBox(parent);
        box->setAutoFillBackground(true);
        // clicked comes only from the user, so checking the box in setEditorData is not taken as a
        // change.
        connect(box, &QCheckBox::clicked, this, [this, box, row] { userChanged(box, row); });
        return box;
    }
    default: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        const FieldType type = source->fieldType(column);
        // Numeric fields get NumberText's validator. Other fields with a positive size get that as
        // the maximum length; a size of 0 leaves the length unlimited.
        if (NumberText::isNumeric(type)) {
            edit->setValidator(NumberText::makeValidator(type, edit));
        } else if (source->fieldSize(column) > 0) {
            edit->setMaxLength(source->fieldSize(column));
        }
        connect(edit, &QLineEdit::textEdited, this, [this, edit, row] { userChanged(edit, row); });
        return edit;
    }
    }
}

void GridItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Signals stay blocked while the editor is filled, so none of the connections made in
    // createEditor fire for the value first shown.
    const QSignalBlocker blocker(editor);
    const QVariant value = index.data(Qt::EditRole);
    if (auto* lookupEditor = qobject_cast<GridLookupEditor*>(editor)) {
        lookupEditor->showName(index.data(Qt::DisplayRole).toString());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The entry is found by its displayed name; a name not in the list gives -1, which selects
        // no entry.
        combo->setCurrentIndex(combo->findText(index.data(Qt::DisplayRole).toString()));
    } else if (auto* dateTime = qobject_cast<DateLineEdit*>(editor)) {
        // A null value shows an empty date-time.
        dateTime->showValue(value.isNull() ? QDateTime() : value.toDateTime());
        dateTime->selectAll();
    } else if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        box->setChecked(value.toBool());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const FieldType type = m_grid.model() ? m_grid.model()->fieldType(index.column()) : FieldType::String;
        // Numeric fields show NumberText's edit text of the raw value, while other fields show the
        // displayed text.
        line->setText(NumberText::isNumeric(type) ? NumberText::editText(value) : index.data(Qt::DisplayRole).toString());
    }
}

void GridItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (!editor->property(ChangedProperty).toBool()) {
        return;   // opened and left: the record is not touched
    }
    GridSourceModel* source = m_grid.model();
    QVariant value;
    if (auto* lookupEditor = qobject_cast<GridLookupEditor*>(editor)) {
        GridLookupEditor::Choice choice;
        // choice() may query the lookup source. If runAtBoundary reports a failure, nothing is
        // written.
        if (!runAtBoundary([&] { choice = lookupEditor->choice(); })) {
            return;
        }
        if (!choice.valid) {
            Prompter::current().message(QStringLiteral("'%1' is not a valid value for field '%2'.")
                                            .arg(lookupEditor->text(), columnLabel(index.column())),
                                        Prompter::Icon::Warning);
            return;   // the record keeps its value
        }
        value = choice.code;
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // With no entry selected, a null value is stored.
        value = combo->currentIndex() >= 0 ? combo->itemData(combo->currentIndex(), CodeRole) : QVariant();
    } else if (auto* dateTime = qobject_cast<DateLineEdit*>(editor)) {
        const DateText::Result typed = dateTime->typedValue(columnLabel(index.column()));
        if (!typed.ok()) {
            Prompter::current().message(typed.error, Prompter::Icon::Warning);
            return;   // the record keeps its value
        }
        // An invalid date-time, as from an empty field, is stored as null.
        value = typed.value.isValid() ? QVariant(typed.value) : QVariant();
    } else if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        value = box->isChecked();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const FieldType type = source ? source->fieldType(index.column()) : FieldType::String;
        if (NumberText::isNumeric(type)) {
            const NumberText::Result typed = NumberText::parse(line->text(), type, columnLabel(index.column()));
            if (!typed.ok()) {
                Prompter::current().message(typed.error, Prompter::Icon::Warning);
                return;
            }
            value = typed.value;
        } else if (!line->text().isEmpty()) {
            value = line->text();
        }
    }
    // Reached with a null value too, which clears the field.
    model->setData(index, value, Qt::EditRole);
}

} // namespace torvel

namespace torvel {

QString GridItemDelegate::columnLabel(int column) const
{
    const QAbstractItemModel* model = m_grid.view() ? m_grid.view()->model() : nullptr;
    const QString caption = model ? model->headerData(column, Qt::Horizontal).toString() : QString();
    // Uses the view's header caption. If it is empty, or there is no view model, the source's
    // field name is used instead when a source exists.
    return caption.isEmpty() && m_grid.model() ? m_grid.model()->fieldName(column) : caption;
}

} // namespace torvel
