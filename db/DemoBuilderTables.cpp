/*
 * Keeps one BatchInserter per table name for a demo load, made on the first request, so rows are
 * flushed and counted together.
 */
#include "DemoBuilderTables.h"

#include "BatchInserter.h"

namespace torvel {

DemoBuilderTables::DemoBuilderTables(Connection& connection) : m_connection(connection) {}

DemoBuilderTables::~DemoBuilderTables() = default;

BatchInserter& DemoBuilderTables::inserter(const QString& table, const QStringList& columns)
{
    // The columns count only on a table's first request; later requests return the existing
    // inserter unchanged.
    auto& slot = m_inserters[table];
    if (!slot) {
        slot = std::make_unique<BatchInserter>(m_connection, table, columns);
    }
    return *slot;
}

void DemoBuilderTables::flushAll()
{
    // std::map keeps table names sorted, so tables are flushed in name order, and a throwing flush
    // stops the ones after it.
    for (auto& [name, batch] : m_inserters) {
        batch->flush();
    }
}

qint64 DemoBuilderTables::rowsWritten() const
{
    qint64 written = 0;
    for (const auto& [name, batch] : m_inserters) {
        written += batch->rowsWritten();
    }
    return written;
}

} // namespace torvel
