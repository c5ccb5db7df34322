/*
 * Shows one field of the current record as read-only plain text. The DataFieldLink signals each
 * change, and showRecord formats the value with the field's display format.
 */
#include "DataLabel.h"

#include "DataFieldLink.h"
#include "GridValueFormat.h"

namespace torvel {

DataLabel::DataLabel(QWidget* parent) : QLabel(parent), m_link(new DataFieldLink(this))
{
    setTextFormat(Qt::PlainText);
    connect(m_link, &DataFieldLink::changed, this, &DataLabel::showRecord);
}

void DataLabel::bind(DataSource& source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
    showRecord();
}

const QString& DataLabel::fieldName() const { return m_link->fieldName(); }

void DataLabel::showRecord()
{
    const Field* field = m_link->field();
    // The field may still be null before its cursor opens; the value is then shown unformatted.
    setText(GridValueFormat::text(m_link->value(), field ? field->displayFormat() : QString()));
}

} // namespace torvel
