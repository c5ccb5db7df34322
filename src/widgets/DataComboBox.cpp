/*
 * Binds a drop-down of fixed texts to a field. The link's changed signal selects the item whose
 * text equals the record's value. Activating an item starts the edit through the link and writes
 * the item's text.
 */
#include "DataComboBox.h"

#include "DataFieldLink.h"

namespace torvel {

DataComboBox::DataComboBox(QWidget* parent) : QComboBox(parent), m_link(new DataFieldLink(this))
{
    setEditable(false);
    connect(m_link, &DataFieldLink::changed, this, &DataComboBox::showRecord);
    connect(this, &QComboBox::activated, this, &DataComboBox::userChose);
}

void DataComboBox::bind(DataSource& source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
    showRecord();
}

void DataComboBox::setValues(const QStringList& values)
{
    // Blocks the box's signals while the list is refilled, so clearing and adding items fire no
    // index-change signals; the record's value is then selected again among the new items.
    const QSignalBlocker blocker(this);
    clear();
    addItems(values);
    showRecord();
}

const QString& DataComboBox::fieldName() const { return m_link->fieldName(); }

void DataComboBox::showRecord()
{
    setEnabled(m_link->isWritable());
    if (m_writing) {
        return;
    }
    const QString value = m_link->value().toString();
    // A value missing from the list gives -1, which clears the selection. NULL reads as empty
    // text, so it selects an empty item if the list has one.
    const int index = findText(value);
    if (index != currentIndex()) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
}

void DataComboBox::userChose(int index)
{
    m_writing = true;
    const bool editing = m_link->beginEdit();
    if (editing) {
        const QString text = index >= 0 ? itemText(index) : QString();
        // An empty item text is stored as NULL, not as an empty string.
        m_link->write(text.isEmpty() ? QVariant() : QVariant(text));
    }
    m_writing = false;
    showRecord();
}

} // namespace torvel
