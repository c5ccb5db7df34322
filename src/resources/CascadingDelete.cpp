/*
 * Keeps the query, the master cursor, the key field and the statements. When the master's
 * beforeDelete event calls it, it runs each statement with :Code bound to the master's key.
 */
#include "CascadingDelete.h"

#include "dataset/Query.h"
#include "dataset/TableCursor.h"

namespace torvel {

CascadingDelete::CascadingDelete(Query& query, TableCursor& master, QString keyField, QList<QStringList> statements)
    : m_query(query), m_master(master), m_keyField(std::move(keyField)), m_statements(std::move(statements))
{
}

void CascadingDelete::operator()() const
{
    // The key is read once, before the first statement, so every statement uses the same value.
    const QVariant code = m_master.value(m_keyField);
    for (const QStringList& lines : m_statements) {
        m_query.setLines(lines);
        m_query.bind(QStringLiteral(":Code"), code);
        m_query.exec();
    }
}

void CascadingDelete::bind(Query& query, TableCursor& master, const QString& keyField, QList<QStringList> statements)
{
    // The stored copy holds references, so the query and the master must outlive the event.
    master.beforeDelete.add(CascadingDelete(query, master, keyField, std::move(statements)));
}

} // namespace torvel
