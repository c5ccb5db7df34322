/*
 * Inserts a child of the current node into the custom BOM cursor. The parent's ID and Level are
 * read before insert() moves the cursor to the new row.
 */
#include "BomNodeAdder.h"

#include "dataset/TableCursor.h"

#include <algorithm>

namespace torvel {

bool BomNodeAdder::add()
{
    // The new ID is one above the largest ID held, and 1 for an empty table.
    int nextId = 1;
    for (int row = 0; row < m_nodes.rowCount(); ++row) {
        nextId = std::max(nextId, m_nodes.valueAt(row, u"ID").toInt() + 1);
    }
    const bool hasParent = !m_nodes.isEmpty() && !m_nodes.isEditing();
    const QVariant parentId = hasParent ? m_nodes.value(u"ID") : QVariant();
    const QVariant parentLevel = hasParent ? m_nodes.value(u"Level") : QVariant();
    if (!m_nodes.insert()) {
        return false;
    }
    m_nodes.setValue(u"ID", nextId);
    m_nodes.setValue(u"PARENT", parentId);
    // A parent with a null Level gives level 1; no parent gives 0.
    m_nodes.setValue(u"Level", parentLevel.isNull() ? QVariant(hasParent ? 1 : 0) : QVariant(parentLevel.toInt() + 1));
    return true;
}

} // namespace torvel
