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

void DataLabel::showRecord() { setText(GridValueFormat::text(m_link->value())); }

} // namespace torvel
