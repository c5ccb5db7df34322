/*
 * Binds a date line edit to a date or date-time field in two steps. Typing only starts the
 * record's edit and marks the text pending; commitTyped later parses the text and writes it.
 * commitTyped is also registered with the data source through addPendingCommit. A day picked in
 * the calendar, or setEmpty, writes at once. m_writing keeps showRecord from overwriting the
 * screen during the control's own writes, and m_pending keeps the typed text while the record is
 * being edited.
 */
#include "DataDateTimeEdit.h"

#include "DataFieldLink.h"
#include "Prompter.h"

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace torvel {

DataDateTimeEdit::DataDateTimeEdit(QWidget* parent) : DateLineEdit(parent), m_link(new DataFieldLink(this))
{
    setMode(Mode::Date);
    // Starts read-only; showRecord makes the box writable once it is bound to a field that the
    // cursor can change.
    setReadOnly(true);
    connect(m_link, &DataFieldLink::changed, this, &DataDateTimeEdit::showRecord);
    connect(this, &QLineEdit::textEdited, this, &DataDateTimeEdit::userEdited);
    connect(this, &DateLineEdit::dayPicked, this, [this](const QDateTime& value) {
        m_pending = false;
        writeValue(value);
    });
}

void DataDateTimeEdit::bind(DataSource& source, const QString& fieldName)
{
    m_pending = false;
    m_link->bind(source, fieldName);
    // Gives the source a way to pull in text still being typed; the callback returns false when
    // the text is no date.
    source.addPendingCommit(this, [this] { return commitTyped(); });
    showRecord();
}

const QString& DataDateTimeEdit::fieldName() const { return m_link->fieldName(); }

QDateTime DataDateTimeEdit::recordValue() const
{
    const QVariant value = m_link->value();
    if (value.isNull()) {
        return {};
    }
    // A DATE column gives a QDate, which becomes midnight of that day, so callers always get a
    // QDateTime.
    return value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
}

QDateTime DataDateTimeEdit::dateTime() const { return recordValue(); }

bool DataDateTimeEdit::isEmpty() const { return text().trimmed().isEmpty(); }

void DataDateTimeEdit::setEmpty()
{
    m_pending = false;
    writeValue({});
}

void DataDateTimeEdit::showRecord()
{
    setReadOnly(!m_link->isWritable());
    if (m_writing || (m_pending && m_link->isEditing())) {
        return;   // the text on screen is the one being typed
    }
    // Any other case, such as another record or an ended edit, drops the pending text and shows
    // the record's value. setText runs only when the text differs, so an unchanged text keeps its
    // cursor position.
    m_pending = false;
    const QString shown = DateText::text(recordValue(), mode());
    if (shown != text()) {
        setText(shown);
    }
}

void DataDateTimeEdit::userEdited()
{
    m_writing = true;
    const bool editing = m_link->beginEdit();
    m_writing = false;
    // The text is pending only when the edit began; a refused edit puts the record's value back
    // over what was typed.
    m_pending = editing;
    if (!editing) {
        showRecord();
    }
}

bool DataDateTimeEdit::commitTyped()
{
    if (!m_pending) {
        return true;
    }
    m_pending = false;
    // The edit ended before the text was handed in, so the typed text is dropped and the record's
    // value is shown.
    if (!m_link->isEditing()) {
        showRecord();
        return true;
    }
    const Field* field = m_link->field();
    // The parse error names the field by its display label (DataFieldLink copies the screen's
    // caption into it), or by the field name when no Field is found.
    const DateText::Result typed = typedValue(field ? field->displayLabel() : m_link->fieldName());
    if (!typed.ok()) {
        // The record's value is shown before the warning appears, and false lets a caller such as
        // a post stop.
        showRecord();
        Prompter::current().message(typed.error, Prompter::Icon::Warning);
        return false;
    }
    writeValue(typed.value);
    return true;
}

void DataDateTimeEdit::writeValue(const QDateTime& value)
{
    m_writing = true;
    if (m_link->beginEdit()) {
        m_link->write(value.isValid() ? QVariant(value) : QVariant());
    }
    m_writing = false;
    showRecord();
}

void DataDateTimeEdit::focusOutEvent(QFocusEvent* event)
{
    DateLineEdit::focusOutEvent(event);
    // The calendar taking the focus is not leaving the box.
    if (calendar()->isVisible()) {
        return;
    }
    commitTyped();
}

void DataDateTimeEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_pending) {
            commitTyped();
            return;
        }
        break;
    case Qt::Key_Escape:
        // Escape with text pending puts the record's value back and is consumed; with nothing
        // pending the key goes on to DateLineEdit.
        if (m_pending) {
            m_pending = false;
            showRecord();
            return;
        }
        break;
    case Qt::Key_F4:
    case Qt::Key_Down:
        // F4 alone opens the calendar, and Down opens it only with Alt, so a plain Down still
        // reaches DateLineEdit.
        if (event->key() == Qt::Key_F4 || event->modifiers() & Qt::AltModifier) {
            showCalendar();
            return;
        }
        break;
    default:
        break;
    }
    DateLineEdit::keyPressEvent(event);
}

} // namespace torvel
