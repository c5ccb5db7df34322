/*
 * Collects rows for one table and writes them through prepared INSERT statements with bound
 * values. add() queues a row, and once a full chunk is waiting it writes that chunk with one
 * multi-row statement; flush() writes whatever is left with a single-row statement, one execution
 * per row. Both statements are prepared on first use and kept for the inserter's life. A row
 * leaves the queue and is counted only after the database has accepted it.
 */
#include "BatchInserter.h"

#include "dataset/DatabaseError.h"

#include <QSqlError>

namespace torvel {

namespace {
// Stays well below SQLite's bound-parameter limit and keeps statements short.
constexpr int MaxParametersPerStatement = 900;
} // namespace

// Rows per chunk keep the bound values at or below 900: 7 columns give 900 / 7 = 128 rows, or 896
// values, and more than 900 columns would give 0, which is raised to 1.
BatchInserter::BatchInserter(Connection& connection, QString table, QStringList columns)
    : m_connection(connection),
      m_table(std::move(table)),
      m_columns(std::move(columns)),
      m_chunkRows(std::max<int>(1, MaxParametersPerStatement / int(m_columns.size())))
{
    m_pending.reserve(m_chunkRows);
}

BatchInserter::~BatchInserter() = default;

// For two columns a and b and rows = 2 this builds "INSERT INTO dbo.T (a, b) VALUES (?, ?), (?,
// ?)", and then the connection's dialect adapts the text to its backend.
QString BatchInserter::statement(int rows) const
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), m_columns.size());
    const QString oneRow = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList values;
    values.fill(oneRow, rows);
    const QString text = QStringLiteral("INSERT INTO dbo.%1 (%2) VALUES %3")
                             .arg(m_table, m_columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    return m_connection.dialect().adapt(text);
}

void BatchInserter::add(QVariantList row)
{
    Q_ASSERT(row.size() == m_columns.size());
    m_pending.append(std::move(row));
    if (m_pending.size() >= m_chunkRows) {
        // The chunk statement is prepared only once. When preparing fails, the query is dropped so
        // the next full chunk tries again, and the error shows the one-row form of the statement.
        if (!m_chunkQuery) {
            m_chunkQuery = std::make_unique<QSqlQuery>(m_connection.database());
            if (!m_chunkQuery->prepare(statement(m_chunkRows))) {
                const QSqlError error = m_chunkQuery->lastError();
                m_chunkQuery.reset();
                throw DatabaseError::fromSql(QStringLiteral("The demo rows of %1 cannot be prepared.").arg(m_table),
                                             error, statement(1));
            }
        }
        write(*m_chunkQuery, m_chunkRows);
    }
}

void BatchInserter::flush()
{
    if (m_pending.isEmpty()) {
        return;
    }
    // Prepared the same way as the chunk statement, but with room for a single row.
    if (!m_singleQuery) {
        m_singleQuery = std::make_unique<QSqlQuery>(m_connection.database());
        if (!m_singleQuery->prepare(statement(1))) {
            const QSqlError error = m_singleQuery->lastError();
            m_singleQuery.reset();
            throw DatabaseError::fromSql(QStringLiteral("The demo rows of %1 cannot be prepared.").arg(m_table),
                                         error, statement(1));
        }
    }
    // Each execution writes the oldest pending row, so the queue is empty when flush() returns
    // normally.
    while (!m_pending.isEmpty()) {
        write(*m_singleQuery, 1);
    }
}

void BatchInserter::write(QSqlQuery& query, int rows)
{
    // Values are bound by position, row after row in the order of m_columns, taking the first rows
    // of the queue.
    int position = 0;
    for (int r = 0; r < rows; ++r) {
        for (const QVariant& value : std::as_const(m_pending.at(r))) {
            query.bindValue(position++, value);
        }
    }
    // On refusal the rows stay queued and nothing is counted.
    if (!query.exec()) {
        throw DatabaseError::fromSql(QStringLiteral("The database refused the demo rows of %1.").arg(m_table),
                                     query.lastError(), statement(1));
    }
    m_pending.remove(0, rows);
    m_written += rows;
}

} // namespace torvel
