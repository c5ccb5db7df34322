#pragma once

#include "dataset/Connection.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace torvel {

// Inserts many rows into one table with prepared statements and bound
// values: full chunks go through one multi-row INSERT, the rest row by row.
// Column names are written in the server dialect ([Order]) and adapted by
// the connection's dialect. The caller owns the transaction.
class BatchInserter {
public:
    BatchInserter(Connection& connection, QString table, QStringList columns);
    ~BatchInserter();
    BatchInserter(const BatchInserter&) = delete;
    BatchInserter& operator=(const BatchInserter&) = delete;

    // Throws DatabaseError when a written chunk is refused.
    void add(QVariantList row);
    void flush();
    qint64 rowsWritten() const { return m_written; }
    const QString& table() const { return m_table; }

private:
    QString statement(int rows) const;
    void write(QSqlQuery& query, int rows);

    Connection& m_connection;
    QString m_table;
    QStringList m_columns;
    int m_chunkRows;
    QList<QVariantList> m_pending;
    std::unique_ptr<QSqlQuery> m_chunkQuery;
    std::unique_ptr<QSqlQuery> m_singleQuery;
    qint64 m_written = 0;
};

} // namespace torvel
