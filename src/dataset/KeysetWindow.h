#pragma once

#include "CursorRow.h"
#include "CursorSql.h"

#include <QVariantList>
#include <functional>
#include <vector>

namespace torvel {

// The bounded window of rows a windowed cursor holds, in key order. Moves
// past its edges read the next page with a keyset query, so the cost of a
// move does not grow with the table.
class KeysetWindow {
public:
    // Reads up to `limit` rows: ascending for First/After/AtOrAfter,
    // descending (nearest first) for Last/Before.
    using Fetch = std::function<std::vector<CursorRow>(CursorSql::Seek, const QVariantList& key, int limit)>;
    using KeyOf = std::function<QVariantList(const CursorRow&)>;

    KeysetWindow(int size, Fetch fetch, KeyOf keyOf);

    int size() const { return m_size; }
    // Whether the window holds the table's first / last row.
    bool atStart() const { return m_atStart; }
    bool atEnd() const { return m_atEnd; }

    // Each fills `rows` and returns the current row's index, -1 when there
    // is none. next/prior return -1 and leave `rows` alone at the table's edge.
    int first(std::vector<CursorRow>& rows);
    int last(std::vector<CursorRow>& rows);
    int next(std::vector<CursorRow>& rows, int current);
    int prior(std::vector<CursorRow>& rows, int current);
    // A window around `key`: on the row with that key, else the next one
    // after it, else the last row before it.
    int around(std::vector<CursorRow>& rows, const QVariantList& key);

private:
    int m_size;
    Fetch m_fetch;
    KeyOf m_keyOf;
    bool m_atStart = true;
    bool m_atEnd = true;
};

} // namespace torvel
