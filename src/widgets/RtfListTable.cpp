/*
 * Builds list definitions as control words arrive. \listtable words collect a list's levels, which
 * are committed under its \listid when the next \list starts or the table ends. \listoverridetable
 * words map each \ls number to the \listid seen last, and numberFormat looks through both maps.
 */
#include "RtfListTable.h"

#include "RtfListStyles.h"

namespace torvel {

void RtfListTable::listWord(const QString& word, std::optional<int> param)
{
    if (word == QLatin1String("list")) {
        // Commits the list read before; on the first \list nothing is pending, since m_listId is
        // empty.
        commitList();
    } else if (word == QLatin1String("listlevel")) {
        // A level counts as Decimal until a \levelnfc says otherwise; a \levelnfc before any level
        // is ignored.
        m_levels.append(RtfListStyles::Decimal);
    } else if ((word == QLatin1String("levelnfc") || word == QLatin1String("levelnfcn")) && !m_levels.isEmpty()) {
        m_levels.last() = param.value_or(RtfListStyles::Decimal);
    } else if (word == QLatin1String("listid")) {
        m_listId = param.value_or(0);
    }
}

void RtfListTable::endLists() { commitList(); }

void RtfListTable::overrideWord(const QString& word, std::optional<int> param)
{
    if (word == QLatin1String("listoverride")) {
        m_overrideListId = 0;
    } else if (word == QLatin1String("listid")) {
        m_overrideListId = param.value_or(0);
    } else if (word == QLatin1String("ls")) {
        m_overrides.insert(param.value_or(0), m_overrideListId);
    }
}

int RtfListTable::numberFormat(int override, int level) const
{
    const auto list = m_levelFormats.constFind(m_overrides.value(override, -1));
    // An \ls not met looks up key -1. Example: \ls2 naming \listid 1000 at level 1 gives that
    // list's second \levelnfc.
    if (list == m_levelFormats.cend() || level < 0 || level >= list->size()) {
        return RtfListStyles::Bullet;
    }
    return list->at(level);
}

void RtfListTable::commitList()
{
    // A list read without \listid is dropped.
    if (m_listId) {
        m_levelFormats.insert(*m_listId, m_levels);
    }
    m_levels.clear();
    m_listId.reset();
}

} // namespace torvel
