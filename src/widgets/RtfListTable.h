#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace torvel {

// The lists an RTF document defines in its \listtable and names through its
// \listoverridetable: which number format each level of each list shows.
class RtfListTable {
public:
    // A control word inside \listtable.
    void listWord(const QString& word, std::optional<int> param);
    // The end of \listtable.
    void endLists();
    // A control word inside \listoverridetable.
    void overrideWord(const QString& word, std::optional<int> param);

    // The number format (\levelnfc) of a level of the list \lsN names; a
    // bullet when the tables do not say.
    int numberFormat(int override, int level) const;

private:
    void commitList();

    QHash<int, QList<int>> m_levelFormats; // by \listid
    QHash<int, int> m_overrides;           // \ls -> \listid
    QList<int> m_levels;                   // of the list being read
    std::optional<int> m_listId;
    int m_overrideListId = 0;
};

} // namespace torvel
