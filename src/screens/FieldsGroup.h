#pragma once

#include <QGroupBox>
#include <QList>
#include <QVariant>
#include <optional>

class QGridLayout;
class QLabel;
class QToolButton;

namespace torvel {

class DataSource;

// A data-aware control (DataLineEdit, DataMemo, ...) bound to a field.
template <typename Control>
Control* boundControl(QWidget* parent, const QString& objectName, DataSource& source, const QString& field)
{
    auto* control = new Control(parent);
    control->setObjectName(objectName);
    control->bind(source, field);
    return control;
}

// A record screen's group of fields: captioned data-aware editors laid out in
// pairs of columns (caption, editor with its "?" button), display-only lookup
// names, and "?" buttons that write what their dialog returns into one column
// of the record being edited (also the empty value). The "?" buttons start
// disabled; the screen hands them to its edit-state set.
//
// A caption is named after its editor ("LotNoEdit" gives "LotNoEditCaption")
// and is the editor's buddy, so messages about the field use its caption.
class FieldsGroup : public QGroupBox {
    Q_OBJECT
public:
    FieldsGroup(const QString& objectName, const QString& title, DataSource& source, QWidget* parent = nullptr);

    DataSource& source() const { return m_source; }
    const QList<QToolButton*>& lookupButtons() const { return m_lookupButtons; }

    // The next row under the ones added so far, in the first pair of columns:
    // the group as a form.
    QLabel* addRow(const QString& caption, QWidget* editor, QToolButton* lookup = nullptr);
    // A row at a place of the grid; column counts caption/editor pairs. An
    // editor may span rows (a memo beside a column of short fields).
    QLabel* addRow(int row, int column, const QString& caption, QWidget* editor, QToolButton* lookup = nullptr,
                   QWidget* after = nullptr, int rowSpan = 1);
    // The row that takes the height the group has beyond its fields.
    void setGrowingRow(int row);

    // A data-aware control (DataLineEdit, DataMemo, ...) of this group bound
    // to a field of its source.
    template <typename Control>
    Control* bound(const QString& objectName, const QString& field)
    {
        return boundControl<Control>(this, objectName, m_source, field);
    }
    // Editors that share the group's width evenly, whatever their values.
    QWidget* lineEdit(const QString& name, const QString& field, bool bold = false);
    QWidget* label(const QString& name, const QString& field);
    QWidget* dateEdit(const QString& name, const QString& field, bool withTime);
    QToolButton* lookupButton(const QString& name);

    // Writes a dialog's answer into the record, when it is still being edited;
    // no answer (the dialog could not open its data) writes nothing.
    void writeChosen(const QString& field, const std::optional<QVariant>& value);
    // The date picker gives a day; a time of day is typed into the field.
    void chooseDate(const QString& field);

    static constexpr int MinimumEditorWidth = 60;

private:
    DataSource& m_source;
    QGridLayout* m_grid;
    QList<QToolButton*> m_lookupButtons;
    int m_formRows = 0;
};

} // namespace torvel
