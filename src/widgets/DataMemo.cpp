/*
 * Binds a plain-text editor to one field of a DataSource. Every text change starts the edit
 * through the link and writes the whole text at once. The m_showing and m_writing flags keep the
 * widget's own display and writes from feeding back into each other.
 */
#include "DataMemo.h"

#include "DataFieldLink.h"

namespace torvel {

DataMemo::DataMemo(QWidget* parent) : QPlainTextEdit(parent), m_link(new DataFieldLink(this))
{
    connect(m_link, &DataFieldLink::changed, this, &DataMemo::showRecord);
    connect(this, &QPlainTextEdit::textChanged, this, &DataMemo::userChanged);
    setReadOnly(true);
}

void DataMemo::bind(DataSource& source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
    showRecord();
}

const QString& DataMemo::fieldName() const { return m_link->fieldName(); }

void DataMemo::showRecord()
{
    setReadOnly(!m_link->isWritable());
    if (m_writing) {
        return;
    }
    const QString text = m_link->value().toString();
    if (text != toPlainText()) {
        // setPlainText fires textChanged; m_showing keeps that from being taken as typing.
        m_showing = true;
        setPlainText(text);
        m_showing = false;
    }
}

void DataMemo::userChanged()
{
    if (m_showing) {
        return;
    }
    m_writing = true;
    // When the edit is refused, the closing showRecord puts the record's text back over what was
    // typed.
    const bool editing = m_link->beginEdit();
    if (editing) {
        const QString text = toPlainText();
        // Empty text is stored as a null value.
        m_link->write(text.isEmpty() ? QVariant() : QVariant(text));
    }
    m_writing = false;
    showRecord();
}

} // namespace torvel
