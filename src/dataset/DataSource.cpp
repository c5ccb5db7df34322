#include "DataSource.h"

namespace torvel {

DataSource::DataSource(TableCursor& cursor, QObject* parent) : QObject(parent), m_cursor(cursor)
{
    connect(&cursor, &TableCursor::stateChanged, this, &DataSource::stateChanged);
    connect(&cursor, &TableCursor::rowsChanged, this, &DataSource::stateChanged);
    connect(&cursor, &TableCursor::currentChanged, this, &DataSource::stateChanged);
    connect(&cursor, &TableCursor::currentChanged, this, &DataSource::currentChanged);
    connect(&cursor, &TableCursor::valueChanged, this, &DataSource::valueChanged);
}

} // namespace torvel
