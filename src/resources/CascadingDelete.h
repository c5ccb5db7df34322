#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace torvel {

class Query;
class TableCursor;

// Removes the rows that hang on a master record before the record itself is
// deleted. Bound to the master's beforeDelete event after the record guard,
// so it runs only once the delete has been confirmed and allowed; the cursor
// runs it and the row delete in one transaction, so a failure anywhere leaves
// the master and all its lines as they were.
//
// Each statement is given as its text lines with the placeholder :Code, bound
// to the master's key at the time of the delete.
class CascadingDelete {
public:
    CascadingDelete(Query& query, TableCursor& master, QString keyField, QList<QStringList> statements);

    // Runs the statements in order; throws DatabaseError, which stops the delete.
    void operator()() const;

    // Adds a CascadingDelete to the master's beforeDelete event.
    static void bind(Query& query, TableCursor& master, const QString& keyField, QList<QStringList> statements);

private:
    Query& m_query;
    TableCursor& m_master;
    QString m_keyField;
    QList<QStringList> m_statements;
};

} // namespace torvel
