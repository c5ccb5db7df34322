/*
 * Binds a line edit to one field of a DataSource through a DataFieldLink. showRecord puts the
 * record's value on screen whenever the link signals a change, skipping it while the widget itself
 * is writing or while a typed number waits. Typing starts the edit through beginEdit. Text goes
 * into the record on each keystroke; numbers stay pending until commitTyped runs on focus out, on
 * Enter, or when the source calls back before posting. Escape drops a pending number.
 */
#include "DataLineEdit.h"

#include "DataFieldLink.h"
#include "GridValueFormat.h"
#include "NumberText.h"
#include "Prompter.h"

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"

#include <QKeyEvent>

namespace torvel {

DataLineEdit::DataLineEdit(QWidget* parent) : QLineEdit(parent), m_link(new DataFieldLink(this))
{
    connect(m_link, &DataFieldLink::changed, this, &DataLineEdit::showRecord);
    connect(this, &QLineEdit::textEdited, this, &DataLineEdit::userEdited);
    // Stays read-only until showRecord learns whether the link is writable.
    setReadOnly(true);
}

void DataLineEdit::bind(DataSource& source, const QString& fieldName)
{
    // Rebinding forgets any number typed for the previous field and lets applyFieldLimits set up
    // the new field's limits.
    m_pending = false;
    m_limitsApplied = false;
    m_link->bind(source, fieldName);
    // Lets the source hand in a number still being typed before the record is stored.
    source.addPendingCommit(this, [this] { return commitTyped(); });
    showRecord();
}

const QString& DataLineEdit::fieldName() const { return m_link->fieldName(); }

const Field* DataLineEdit::field() const { return m_link->field(); }

void DataLineEdit::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

bool DataLineEdit::holdsNumber() const
{
    const Field* field = m_link->field();
    return field && NumberText::isNumeric(field->type());
}

// The field may appear only once its cursor opens, so this runs until it has.
void DataLineEdit::applyFieldLimits()
{
    const Field* field = m_link->field();
    if (m_limitsApplied || !field) {
        return;
    }
    m_limitsApplied = true;
    // A rebind may move from a numeric field to a text field, so the old validator and length
    // limit are cleared first; 32767 is QLineEdit's default maximum length.
    setValidator(nullptr);
    setMaxLength(32767);
    if (NumberText::isNumeric(field->type())) {
        setValidator(NumberText::makeValidator(field->type(), this));
    } else if (field->size() > 0) {
        setMaxLength(field->size());
    }
}

void DataLineEdit::showRecord()
{
    applyFieldLimits();
    setReadOnly(!m_link->isWritable());
    // The link reports changes caused by this widget's own beginEdit or write; redrawing then
    // would replace the text and move the caret.
    if (m_writing || (m_pending && m_link->isEditing())) {
        return;   // the text on screen is the one being typed
    }
    m_pending = false;
    // The display format while the user is elsewhere; the plain value while typing.
    const Field* field = m_link->field();
    const QVariant value = m_link->value();
    QString text;
    // While focused, a number is shown in its plain edit form so it can be typed over. A focused
    // text field gets no display format either, because hasFocus makes the format empty.
    if (hasFocus() && holdsNumber()) {
        text = NumberText::editText(value);
    } else {
        text = GridValueFormat::text(value, field && !hasFocus() ? field->displayFormat() : QString());
    }
    // setText resets the caret and undo history, so it is called only when the text really
    // differs.
    if (text != this->text()) {
        setText(text);
    }
}

void DataLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    showRecord();
}

void DataLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the box hands in a pending number, then redraws it in the display format.
    commitTyped();
    showRecord();
}

void DataLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape are taken over only while a number is pending; otherwise QLineEdit handles
    // them as usual.
    if (m_pending && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        commitTyped();
        return;
    }
    if (m_pending && event->key() == Qt::Key_Escape) {
        dropTyped();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DataLineEdit::dropTyped()
{
    m_pending = false;
    showRecord();
}

void DataLineEdit::userEdited(const QString& text)
{
    m_writing = true;
    // The cursor's guards may refuse the edit; showRecord then puts the record's value back,
    // dropping the keystroke.
    const bool editing = m_link->beginEdit();
    m_writing = false;
    if (!editing) {
        m_pending = false;
        showRecord();
        return;
    }
    // A number is kept only on screen, so a partial entry such as "1." is not parsed yet.
    if (holdsNumber()) {
        m_pending = true;
        return;
    }
    m_writing = true;
    // An empty box is stored as a null value, not an empty string.
    m_link->write(text.isEmpty() ? QVariant() : QVariant(text));
    m_writing = false;
}

bool DataLineEdit::commitTyped()
{
    if (!m_pending) {
        return true;
    }
    m_pending = false;
    // The edit was ended elsewhere, for example cancelled, so the typed number is dropped and the
    // record's value shown.
    if (!m_link->isEditing()) {
        showRecord();
        return true;
    }
    const Field* field = m_link->field();
    // m_pending is set only after holdsNumber succeeded, so the field is not null here. Its label
    // names the field in the error text.
    const NumberText::Result typed = NumberText::parse(text(), field->type(), field->displayLabel());
    if (!typed.ok()) {
        showRecord();   // the record keeps its value; so does the box
        Prompter::current().message(typed.error, Prompter::Icon::Warning);
        return false;
    }
    m_writing = true;
    const bool written = m_link->write(typed.value);
    m_writing = false;
    showRecord();
    return written;
}

} // namespace torvel
