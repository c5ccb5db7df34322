/*
 * Streams a Query's result as export rows. The first nextRow call switches on streaming, opens the
 * query and maps each export column to its result position. Each later call reads one record and
 * converts the values through the connection's SQL dialect. Both the end of the results and the
 * destructor close the query.
 */
#include "QueryRowSource.h"

#include "ResultColumns.h"

#include "dataset/Query.h"
#include "dataset/SqlDialect.h"

namespace torvel {

QueryRowSource::QueryRowSource(Query& query, QList<ExportColumn> columns)
    : m_query(query), m_columns(std::move(columns))
{
}

QueryRowSource::~QueryRowSource() { m_query.close(); }

bool QueryRowSource::nextRow(QVariantList& values)
{
    if (!m_opened) {
        m_query.setStreaming(true);
        m_query.open();
        m_opened = true;
        ResultColumns result(m_query);
        for (const ExportColumn& column : m_columns) {
            m_indexes << result.indexOf(column.name);
        }
    }
    if (!m_query.next()) {
        m_query.close();
        return false;
    }
    values.clear();
    values.reserve(m_columns.size());
    const SqlDialect& dialect = m_query.connection().dialect();
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        // A column missing from the result yields null; strings and nulls pass through
        // unconverted.
        const QVariant raw = m_indexes.at(i) < 0 ? QVariant() : m_query.value(m_indexes.at(i));
        const FieldType type = m_columns.at(i).type;
        values << (type == FieldType::String || raw.isNull() ? raw : dialect.fromDatabase(raw, type));
    }
    return true;
}

} // namespace torvel
