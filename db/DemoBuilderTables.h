#pragma once

#include "dataset/Connection.h"

#include <QStringList>
#include <map>
#include <memory>

namespace torvel {

class BatchInserter;

// The batch inserters of one demo load, one per table, shared by the builders
// of the load so rows are written and counted in one place.
class DemoBuilderTables {
public:
    explicit DemoBuilderTables(Connection& connection);
    ~DemoBuilderTables();

    BatchInserter& inserter(const QString& table, const QStringList& columns);
    void flushAll();
    qint64 rowsWritten() const;

private:
    Connection& m_connection;
    std::map<QString, std::unique_ptr<BatchInserter>> m_inserters;
};

} // namespace torvel
