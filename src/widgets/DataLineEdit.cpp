#include "DataLineEdit.h"

#include "DataFieldLink.h"
#include "GridValueFormat.h"

#include "dataset/TableCursor.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLocale>

namespace torvel {

DataLineEdit::DataLineEdit(QWidget* parent) : QLineEdit(parent), m_link(new DataFieldLink(this))
{
    connect(m_link, &DataFieldLink::changed, this, &DataLineEdit::showRecord);
    connect(this, &QLineEdit::textEdited, this, &DataLineEdit::userEdited);
    setReadOnly(true);
}

void DataLineEdit::bind(DataSource& source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
    const Field* field = m_link->field();
    setValidator(nullptr);
    setMaxLength(32767);
    if (field) {
        switch (field->type()) {
        case FieldType::SmallInt:
        case FieldType::Integer:
            setValidator(new QIntValidator(this));
            break;
        case FieldType::Float:
            setValidator(new QDoubleValidator(this));
            break;
        default:
            if (field->size() > 0) {
                setMaxLength(field->size());
            }
            break;
        }
    }
    showRecord();
}

const QString& DataLineEdit::fieldName() const { return m_link->fieldName(); }

void DataLineEdit::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void DataLineEdit::showRecord()
{
    setReadOnly(!m_link->isWritable());
    if (m_writing) {
        return;   // the text on screen is the one being written
    }
    // The display format while the user is elsewhere; the plain value while typing.
    const Field* field = m_link->field();
    const QString text = GridValueFormat::text(m_link->value(),
                                               field && !hasFocus() ? field->displayFormat() : QString());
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
    showRecord();
}

void DataLineEdit::userEdited(const QString& text)
{
    m_writing = true;
    const bool editing = m_link->beginEdit();
    m_writing = false;
    if (!editing) {
        showRecord();
        return;
    }
    QVariant value;
    const Field* field = m_link->field();
    const FieldType type = field ? field->type() : FieldType::String;
    if (!text.isEmpty()) {
        bool ok = true;
        if (type == FieldType::Integer || type == FieldType::SmallInt) {
            value = QLocale().toLongLong(text, &ok);
        } else if (type == FieldType::Float) {
            value = QLocale().toDouble(text, &ok);
        } else {
            value = text;
        }
        if (!ok) {
            return;   // a number still being typed ("-"): written once it reads as one
        }
    }
    m_writing = true;
    m_link->write(value);
    m_writing = false;
    showRecord();
}

} // namespace torvel
