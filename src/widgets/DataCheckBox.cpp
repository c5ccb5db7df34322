/*
 * Keeps a check box in step with a boolean field. The link's changed signal redraws the box from
 * the record, and a click goes back through the link as an edit followed by a write.
 */
#include "DataCheckBox.h"

#include "DataFieldLink.h"

namespace torvel {

DataCheckBox::DataCheckBox(QWidget* parent) : QCheckBox(parent), m_link(new DataFieldLink(this))
{
    connect(m_link, &DataFieldLink::changed, this, &DataCheckBox::showRecord);
    connect(this, &QCheckBox::clicked, this, &DataCheckBox::userClicked);
}

void DataCheckBox::bind(DataSource& source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
    showRecord();
}

const QString& DataCheckBox::fieldName() const { return m_link->fieldName(); }

void DataCheckBox::showRecord()
{
    setEnabled(m_link->isWritable());
    // During the box's own write, the changed signal that the write sets off must not reset the
    // state the user just clicked.
    if (!m_writing) {
        setChecked(m_link->value().toBool());
    }
}

void DataCheckBox::userClicked(bool checked)
{
    m_writing = true;
    if (m_link->beginEdit()) {
        m_link->write(checked);
    }
    m_writing = false;
    // Once the click is written or refused, the record's value is shown, so a refused edit undoes
    // the click.
    showRecord();
}

} // namespace torvel
