#pragma once

#include "DateLineEdit.h"

namespace torvel {

class DataFieldLink;
class DataSource;

// A date (or date and time) bound to a field; it may be empty. The first key
// typed starts the edit through the cursor (guards run); the typed text is
// read when the box is left, Enter is pressed or the record is posted. A
// text that is no date is refused with a message and the record keeps its
// value. A day picked in the drop-down calendar is written at once.
class DataDateTimeEdit : public DateLineEdit {
    Q_OBJECT
public:
    explicit DataDateTimeEdit(QWidget* parent = nullptr);

    void bind(DataSource& source, const QString& fieldName);
    const QString& fieldName() const;
    bool isEmpty() const;
    QDateTime dateTime() const;   // the record's value as shown; invalid when empty
    void setEmpty();              // as the user emptying it: written into the record
    // Hands in a date still being typed; false (after a message) when it is
    // no date. True when nothing is pending.
    bool commitTyped();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRecord();
    void userEdited();
    void writeValue(const QDateTime& value);
    QDateTime recordValue() const;

    DataFieldLink* m_link;
    bool m_writing = false;
    bool m_pending = false;
};

} // namespace torvel
