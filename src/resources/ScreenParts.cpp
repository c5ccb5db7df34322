/*
 * Builds the shared screen pieces: toolbars with List and Help, group boxes, form rows of label
 * and field, lookup and line buttons, and detail line pages edited in place. Button and action
 * steps pass through connectStep into runAtBoundary. Label names come from field names, so a
 * field's objectName must be set before its row is added.
 */
#include "ScreenParts.h"

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"
#include "DetailLinesModel.h"

#include "widgets/DataGrid.h"
#include "widgets/DatasetToolbar.h"
#include "widgets/ErrorBoundary.h"
#include "widgets/GridLookupColumn.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel::ScreenParts {

namespace {
// Strips the first matching suffix of Edit, Combo or Memo and appends Label. So "RGCodeEdit" gives
// "RGCodeLabel", "NotesMemo" gives "NotesLabel", and "Grid" keeps its name and gives "GridLabel".
QString labelName(const QWidget* field)
{
    QString name = field->objectName();
    for (const QLatin1String suffix : {QLatin1String("Edit"), QLatin1String("Combo"), QLatin1String("Memo")}) {
        if (name.endsWith(suffix)) {
            name.chop(suffix.size());
            // Only one suffix is removed, so "XComboEdit" gives "XComboLabel".
            break;
        }
    }
    return name + QStringLiteral("Label");
}
} // namespace

Toolbar createToolbar(QWidget* screen, DataSource& source, const QString& setName,
                      const QList<DatasetActions::Kind>& kinds)
{
    Toolbar toolbar;
    toolbar.bar = new DatasetToolbar(screen);
    toolbar.bar->setObjectName(setName + QStringLiteral("Toolbar"));
    toolbar.actions = new DatasetActions(source, setName, screen);
    toolbar.bar->addDatasetActions(*toolbar.actions, kinds);
    // List and Help come after the dataset actions, so they sit last; Help gets no handler here.
    toolbar.list = addToolbarAction(toolbar, setName + QStringLiteral("List"), QStringLiteral("List"));
    toolbar.help = addToolbarAction(toolbar, setName + QStringLiteral("Help"), QStringLiteral("Help"));
    return toolbar;
}

QAction* addToolbarAction(const Toolbar& toolbar, const QString& objectName, const QString& caption)
{
    return toolbar.bar->addScreenAction(objectName, caption);
}

QGroupBox* group(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(objectName);
    return box;
}

QLabel* label(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* text = new QLabel(caption, parent);
    text->setObjectName(objectName);
    return text;
}

QLabel* addRow(QFormLayout* form, const QString& caption, QWidget* field)
{
    // The label shares the field's parent and is its buddy, so its mnemonic moves focus to the
    // field.
    QLabel* text = label(field->parentWidget(), labelName(field), caption);
    text->setBuddy(field);
    form->addRow(text, field);
    return text;
}

QLabel* addLookupRow(QFormLayout* form, const QString& caption, QWidget* field, QToolButton* button)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(button);
    QLabel* text = label(field->parentWidget(), labelName(field), caption);
    // The buddy is the button, so the label's mnemonic focuses the "?" button rather than the
    // field.
    text->setBuddy(button);
    form->addRow(text, row);
    return text;
}

QToolButton* lookupButton(QWidget* parent, const QString& objectName)
{
    return lineButton(parent, objectName, QStringLiteral("?"), QString());
}

QToolButton* lineButton(QWidget* parent, const QString& objectName, const QString& caption, const QString& toolTip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::StrongFocus);
    // StrongFocus lets the button take keyboard focus once the screen enables it.
    button->setEnabled(false);
    return button;
}

void moveToChosen(TableCursor& cursor, const std::optional<QString>& code)
{
    // A missing answer and an empty code both leave the cursor where it is.
    if (code && !code->isEmpty()) {
        cursor.locate(*code);
    }
}

void writeChosen(TableCursor& cursor, const QString& field, const std::optional<QVariant>& value)
{
    // Unlike moveToChosen, an empty value is written, but only while the cursor is editing.
    if (value && cursor.isEditing()) {
        cursor.setValue(field, *value);
    }
}

LinesPage createLinesPage(QWidget* parent, const QString& prefix, TableCursor& lines,
                          const QList<GridColumn>& columns)
{
    LinesPage page;
    page.page = new QWidget(parent);
    page.page->setObjectName(prefix + QStringLiteral("Page"));
    // The model, the grid and the buttons are children of the page, so deleting the page deletes
    // them all.
    page.model = new DetailLinesModel(lines, page.page);
    QList<GridSourceModel::Column> shown;
    for (const GridColumn& column : columns) {
        shown.append({column.field, column.caption, {}, {}});
    }
    page.model->setColumns(shown);
    page.grid = new DataGrid(page.page);
    page.grid->setObjectName(prefix + QStringLiteral("Grid"));
    page.grid->setModel(page.model);
    page.grid->setGroupByBoxVisible(false);
    page.grid->setEditingEnabled(true);
    page.add = lineButton(page.page, prefix + QStringLiteral("AddBtn"), QStringLiteral("+"),
                          QStringLiteral("Add a line"));
    page.remove = lineButton(page.page, prefix + QStringLiteral("RemoveBtn"), QStringLiteral("-"),
                             QStringLiteral("Remove the current line"));

    page.buttons = new QVBoxLayout;
    page.buttons->addWidget(page.add);
    page.buttons->addWidget(page.remove);
    page.buttons->addStretch(1);
    auto* layout = new QHBoxLayout(page.page);
    layout->addWidget(page.grid, 1);
    layout->addLayout(page.buttons);
    return page;
}

void connectInsertRemove(const LinesPage& page, TableCursor& lines)
{
    DataGrid* grid = page.grid;
    connectStep(page.add, [&lines, grid] {
        // Focus moves to the grid only when insert succeeds, so a refused insert leaves focus
        // where it was.
        if (lines.insert()) {
            grid->setFocus();
        }
    });
    connectStep(page.remove, [&lines] { removeCurrentLine(lines); });
}

void removeCurrentLine(TableCursor& lines)
{
    // With no rows, a pending insert is still dropped through remove; with no rows and no edit,
    // nothing happens.
    if (!lines.isEmpty() || lines.isEditing()) {
        lines.remove();
    }
}

void setLookupColumn(const LinesPage& page, TableCursor& lines, const QString& lookupField)
{
    // The column is found by field name, and the cursor's lookup field definition supplies the
    // drop-down.
    page.grid->setLookupColumn(page.grid->columnOf(lookupField), GridLookupColumn::forLookupField(lines.field(lookupField)));
}

void connectStep(QToolButton* button, std::function<void()> step)
{
    // The step is moved into the lambda, and the button is the connection's context, so the
    // connection ends with the button.
    QObject::connect(button, &QToolButton::clicked, button, [step = std::move(step)] { runAtBoundary(step); });
}

void connectStep(QAction* action, std::function<void()> step)
{
    QObject::connect(action, &QAction::triggered, action, [step = std::move(step)] { runAtBoundary(step); });
}

} // namespace torvel::ScreenParts
