/*
 * Relays a table cursor's signals to the widgets bound to it, and collects commits of typed text
 * from controls. Those commits run as the cursor's first before-post handler, so the rules after
 * it see the committed values; a commit whose control is gone is skipped and removed.
 */
#include "DataSource.h"

#include "QuietAbort.h"

namespace torvel {

DataSource::DataSource(TableCursor& cursor, QObject* parent) : QObject(parent), m_cursor(cursor)
{
    connect(&cursor, &TableCursor::stateChanged, this, &DataSource::stateChanged);
    connect(&cursor, &TableCursor::rowsChanged, this, &DataSource::stateChanged);
    connect(&cursor, &TableCursor::currentChanged, this, &DataSource::stateChanged);
    connect(&cursor, &TableCursor::currentChanged, this, &DataSource::currentChanged);
    connect(&cursor, &TableCursor::valueChanged, this, &DataSource::valueChanged);
    // First of the before-post handlers: the rules that follow see what was typed.
    cursor.beforePost.prepend([source = QPointer<DataSource>(this)] {
        if (source && !source->commitPendingEdits()) {
            abortQuietly();
        }
    });
}

void DataSource::addPendingCommit(QObject* control, PendingCommit commit)
{
    m_pending.push_back({control, std::move(commit)});
}

bool DataSource::commitPendingEdits()
{
    // Dead controls are pruned first so the kept list does not grow with every control that was
    // ever bound.
    std::erase_if(m_pending, [](const Pending& pending) { return pending.control.isNull(); });
    // A copy: a commit may bind another control.
    const std::vector<Pending> pending = m_pending;
    for (const Pending& entry : pending) {
        if (entry.control && !entry.commit()) {
            return false;
        }
    }
    return true;
}

} // namespace torvel
