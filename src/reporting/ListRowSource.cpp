/*
 * Serves an in-memory row vector in order through a cursor that only moves forward, so every call
 * after the last row returns false.
 */
#include "ListRowSource.h"

namespace torvel {

ListRowSource::ListRowSource(QList<ExportColumn> columns, std::vector<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

bool ListRowSource::nextRow(QVariantList& values)
{
    if (m_next >= m_rows.size()) {
        return false;
    }
    values = m_rows[m_next++];
    return true;
}

} // namespace torvel
