/*
 * Runs a cascade's statements on a shared Query with the master's current key, and bind() attaches
 * it to the master's beforeDelete event.
 */
#include "CascadingDelete.h"

#include "dataset/Query.h"
#include "dataset/TableCursor.h"

namespace torvel {

CascadingDelete::CascadingDelete(Query& query, TableCursor& master, CascadeDefinition definition)
    : m_query(query), m_master(master), m_definition(std::move(definition))
{
}

void CascadingDelete::operator()() const
{
    // The key is read once, so every statement deletes by the same value.
    const QVariant key = m_master.value(m_definition.keyField);
    for (const QStringList& lines : m_definition.statements) {
        m_query.setLines(lines);
        m_query.bind(m_definition.placeholder, key);
        m_query.exec();
    }
}

void CascadingDelete::bind(Query& query, TableCursor& master, const CascadeDefinition& definition)
{
    master.beforeDelete.add(CascadingDelete(query, master, definition));
}

} // namespace torvel
