#pragma once

#include "widgets/DatasetActions.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QAction;
class QBoxLayout;
class QFormLayout;
class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;

namespace torvel {

class DataGrid;
class DataSource;
class DatasetToolbar;
class DetailLinesModel;
class TableCursor;

// The pieces every record screen of engineering and resources is made of:
// the toolbar, labelled fields, "?" buttons and the small line buttons. Each
// child gets the stable objectName the language files key on.
namespace ScreenParts {

struct Toolbar {
    DatasetToolbar* bar = nullptr;
    DatasetActions* actions = nullptr;
    QAction* list = nullptr;
    QAction* help = nullptr;
};

// The dataset actions of one set ("Equipment" gives "EquipmentFirst", ...),
// then "List" (objectName setName + "List") and "Help", which does nothing.
Toolbar createToolbar(QWidget* screen, DataSource& source, const QString& setName,
                      const QList<DatasetActions::Kind>& kinds = DatasetActions::allKinds());
// An extra toolbar button after the others, caption shown under its picture.
QAction* addToolbarAction(const Toolbar& toolbar, const QString& objectName, const QString& caption);

QGroupBox* group(QWidget* parent, const QString& objectName, const QString& caption);
QLabel* label(QWidget* parent, const QString& objectName, const QString& caption);
// A row "caption: field"; the label is named after the field ("XEdit" gives "XLabel").
QLabel* addRow(QFormLayout* form, const QString& caption, QWidget* field);
// A field with its "?" button beside it, as one row of a form.
QLabel* addLookupRow(QFormLayout* form, const QString& caption, QWidget* field, QToolButton* button);

QToolButton* lookupButton(QWidget* parent, const QString& objectName);            // "?"
QToolButton* lineButton(QWidget* parent, const QString& objectName, const QString& caption,
                        const QString& toolTip);

// A data-aware control (DataLineEdit, DataMemo, ...) bound to a field.
template <typename Control>
Control* bound(QWidget* parent, const QString& objectName, DataSource& source, const QString& field)
{
    auto* control = new Control(parent);
    control->setObjectName(objectName);
    control->bind(source, field);
    return control;
}

// "List": moves the cursor to the chosen key; nothing chosen, not found or
// no answer (the dialog could not open its data) leaves it where it is.
void moveToChosen(TableCursor& cursor, const std::optional<QString>& code);
// "?": writes the dialog's result into the record being edited, also the
// empty value when nothing was chosen; no answer writes nothing.
void writeChosen(TableCursor& cursor, const QString& field, const std::optional<QVariant>& value);

// A detail grid edited in place, with its add-line and remove-line buttons
// to the right (names prefix + "Grid", "AddBtn", "RemoveBtn"). The buttons
// start disabled; the screen puts them in its edit-state set and connects them.
struct LinesPage {
    QWidget* page = nullptr;
    DataGrid* grid = nullptr;
    DetailLinesModel* model = nullptr;
    QToolButton* add = nullptr;
    QToolButton* remove = nullptr;
    QBoxLayout* buttons = nullptr;   // for further buttons
};
struct GridColumn {
    QString field;
    QString caption;
};
LinesPage createLinesPage(QWidget* parent, const QString& prefix, TableCursor& lines,
                          const QList<GridColumn>& columns);
// Add inserts an empty line of the current master record; remove deletes the
// current line (confirmation and guard as for any delete).
void connectInsertRemove(const LinesPage& page, TableCursor& lines);
// Deletes the current line, or drops the one being inserted; nothing on an empty list.
void removeCurrentLine(TableCursor& lines);
// Makes a column a drop-down of the names its lookup field reads, storing the code.
void setLookupColumn(const LinesPage& page, TableCursor& lines, const QString& lookupField);

// Runs a button's step at the window boundary: database errors are shown.
void connectStep(QToolButton* button, std::function<void()> step);
void connectStep(QAction* action, std::function<void()> step);

} // namespace ScreenParts

} // namespace torvel
