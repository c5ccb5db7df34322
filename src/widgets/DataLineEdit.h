#pragma once

#include <QLineEdit>

namespace torvel {

class DataFieldLink;
class Field;
class DataSource;

// A line edit bound to a field: shows the current record's value, and the
// first change the user types starts the edit through the cursor (guards
// run); a refused edit puts the record's value back, keeping nothing typed.
// Text is written into the record as it is typed, never longer than the
// field holds. A number is written when the box is left, Enter is pressed or
// the record is posted, so "1." on the way to "1.5" stays as typed; a number
// the field cannot hold is refused with a message and nothing is stored.
class DataLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DataLineEdit(QWidget* parent = nullptr);

    void bind(DataSource& source, const QString& fieldName);
    const QString& fieldName() const;
    const Field* field() const;   // null until the cursor has it
    void setBold(bool bold);
    // Hands in a number still being typed; false (after a message) when it
    // cannot be stored. True when nothing is pending.
    bool commitTyped();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyFieldLimits();
    bool holdsNumber() const;
    void showRecord();
    void userEdited(const QString& text);
    void dropTyped();

    DataFieldLink* m_link;
    bool m_limitsApplied = false;
    bool m_writing = false;
    bool m_pending = false;   // a typed number not yet handed in
};

} // namespace torvel
