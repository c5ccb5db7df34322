#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QAction;
class QFormLayout;
class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;

namespace torvel {

class DataSource;
class TableCursor;

// The form pieces of the record screens laid out in forms: labelled fields,
// "?" buttons and small buttons. Each child gets the stable objectName the
// language files key on.
namespace ScreenParts {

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

// "?": writes the dialog's result into the record being edited, also the
// empty value when nothing was chosen; no answer writes nothing.
void writeChosen(TableCursor& cursor, const QString& field, const std::optional<QVariant>& value);

// Runs a button's step at the window boundary: database errors are shown.
void connectStep(QToolButton* button, std::function<void()> step);
void connectStep(QAction* action, std::function<void()> step);

} // namespace ScreenParts

} // namespace torvel
