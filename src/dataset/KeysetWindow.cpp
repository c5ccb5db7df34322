/*
 * Keeps a bounded, key-ordered window of rows and reads the table only when a move crosses the
 * window's edge. first, last and around fill a fresh window. next and prior step inside the
 * window, or load the adjoining page while keeping the row left behind. m_atStart and m_atEnd say
 * whether the window reaches each end of the table, which lets next and prior stop without
 * reading.
 */
#include "KeysetWindow.h"

#include <algorithm>

namespace torvel {

// At least 4, so next and prior read 3 or more rows and around reads at least 2 on each side.
KeysetWindow::KeysetWindow(int size, Fetch fetch, KeyOf keyOf)
    : m_size(std::max(size, 4)), m_fetch(std::move(fetch)), m_keyOf(std::move(keyOf))
{
}

int KeysetWindow::first(std::vector<CursorRow>& rows)
{
    std::vector<CursorRow> page = m_fetch(CursorSql::Seek::First, {}, m_size);
    m_atStart = true;
    // A full page leaves m_atEnd false even if the table holds exactly m_size rows; the next read
    // past the edge then comes back empty and sets it.
    m_atEnd = static_cast<int>(page.size()) < m_size;
    rows = std::move(page);
    return rows.empty() ? -1 : 0;
}

int KeysetWindow::last(std::vector<CursorRow>& rows)
{
    std::vector<CursorRow> page = m_fetch(CursorSql::Seek::Last, {}, m_size);
    std::reverse(page.begin(), page.end());
    m_atEnd = true;
    m_atStart = static_cast<int>(page.size()) < m_size;
    rows = std::move(page);
    return static_cast<int>(rows.size()) - 1;
}

int KeysetWindow::next(std::vector<CursorRow>& rows, int current)
{
    if (current + 1 < static_cast<int>(rows.size())) {
        return current + 1;
    }
    if (m_atEnd || rows.empty()) {
        return -1;
    }
    // The row we leave stays in the new window, so stepping back is free.
    std::vector<CursorRow> page = m_fetch(CursorSql::Seek::After, m_keyOf(rows.back()), m_size - 1);
    if (page.empty()) {
        m_atEnd = true;
        return -1;
    }
    m_atStart = m_atStart && rows.size() == 1;
    m_atEnd = static_cast<int>(page.size()) < m_size - 1;
    page.insert(page.begin(), std::move(rows.back()));
    rows = std::move(page);
    // With size 4, rows [a,b,c,d] at index 3 become [d,e,f,g] at index 1.
    return 1;
}

int KeysetWindow::prior(std::vector<CursorRow>& rows, int current)
{
    if (current > 0) {
        return current - 1;
    }
    if (m_atStart || rows.empty()) {
        return -1;
    }
    std::vector<CursorRow> page = m_fetch(CursorSql::Seek::Before, m_keyOf(rows.front()), m_size - 1);
    if (page.empty()) {
        m_atStart = true;
        return -1;
    }
    std::reverse(page.begin(), page.end());
    m_atEnd = m_atEnd && rows.size() == 1;
    m_atStart = static_cast<int>(page.size()) < m_size - 1;
    page.push_back(std::move(rows.front()));
    rows = std::move(page);
    return static_cast<int>(rows.size()) - 2;
}

int KeysetWindow::around(std::vector<CursorRow>& rows, const QVariantList& key)
{
    const int half = m_size / 2;
    std::vector<CursorRow> before = m_fetch(CursorSql::Seek::Before, key, half);
    std::vector<CursorRow> after = m_fetch(CursorSql::Seek::AtOrAfter, key, m_size - half);
    m_atStart = static_cast<int>(before.size()) < half;
    m_atEnd = static_cast<int>(after.size()) < m_size - half;
    // The current row is the first one at or after the key, else the last one before it; -1 when
    // both pages are empty.
    const int current = after.empty() ? static_cast<int>(before.size()) - 1 : static_cast<int>(before.size());
    std::reverse(before.begin(), before.end());
    rows = std::move(before);
    rows.insert(rows.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
    return current;
}

} // namespace torvel
