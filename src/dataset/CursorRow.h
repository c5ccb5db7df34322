#pragma once

#include <QList>
#include <QVariant>

namespace torvel {

// One record of a cursor. Both lists have one slot per field of the cursor
// (lookup slots stay empty: lookups are resolved when read).
struct CursorRow {
    QList<QVariant> values;  // typed values the program reads and writes
    QList<QVariant> raw;     // data columns exactly as the database returned them
};

} // namespace torvel
