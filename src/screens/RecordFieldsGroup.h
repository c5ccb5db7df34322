#pragma once

#include <QGroupBox>
#include <QList>
#include <QVariant>
#include <optional>

class QGridLayout;
class QToolButton;

namespace torvel {

class DataSource;

// A record screen's group of fields: captioned data-aware editors in a grid,
// display-only lookup names, and "?" buttons that write what their dialog
// returns into one column of the record being edited (also the empty value).
// The "?" buttons start disabled; the screen hands them to its edit-state set.
class RecordFieldsGroup : public QGroupBox {
    Q_OBJECT
public:
    RecordFieldsGroup(const QString& title, DataSource& source, QWidget* parent = nullptr);

    const QList<QToolButton*>& lookupButtons() const { return m_lookupButtons; }

protected:
    void addRow(int row, int column, const QString& caption, QWidget* editor, QToolButton* lookup = nullptr,
                QWidget* after = nullptr);
    QWidget* lineEdit(const QString& name, const QString& field, bool bold = false);
    QWidget* label(const QString& name, const QString& field);
    QWidget* dateEdit(const QString& name, const QString& field, bool withTime);
    QToolButton* lookupButton(const QString& name);
    // Writes a dialog's answer into the record, when it is still being edited;
    // no answer (the dialog could not open its data) writes nothing.
    void writeChosen(const QString& field, const std::optional<QVariant>& value);
    // The date picker gives a day; a time of day is typed into the field.
    void chooseDate(const QString& field);

    DataSource& m_source;
    static constexpr int MinimumEditorWidth = 60;

private:
    QGridLayout* m_grid;
    QList<QToolButton*> m_lookupButtons;
};

} // namespace torvel
