#pragma once

#include "LookupTable.h"

#include "dataset/TableCursor.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <array>

namespace torvel {

// The read-only cursors the lookup fields and the grids' drop-down lists read
// names from. The data module opens them at start; each holds its whole table
// and reads it again when the table may have changed:
//  - after a post or delete through a cursor that follows its writes (every
//    cursor of the data module, and the editable lookup dialogs' tables);
//  - after a refresh of a cursor that shows names from it (a screen's "Refresh");
//  - once for a code it holds no row for, so a row another workstation added
//    shows too. A code still missing after that is remembered until the table
//    is read again for another reason, so showing it again reads nothing.
class LookupTables : public QObject {
    Q_OBJECT
public:
    explicit LookupTables(Connection& connection, QObject* parent = nullptr);

    void open();
    TableCursor& operator[](LookupTable table) const;
    QList<TableCursor*> all() const;
    bool contains(const TableCursor& cursor) const;

    // Posts and deletes through `writer` read the lookup tables on its table again.
    void followWrites(TableCursor& writer);
    // The data module's own cursors: their writes as above, and a refresh of
    // one reads again the lookup tables on its table and those it and its
    // details show names from. Throws DatabaseError from the re-read.
    void follow(const QList<TableCursor*>& cursors);

private:
    struct Misses {
        QSet<QString> codes;
        bool rereadQueued = false;
    };

    QList<LookupTable> onTable(const QString& table) const;
    QList<LookupTable> shownBy(const QList<TableCursor*>& cursors) const;
    void reread(LookupTable table);
    void noteMiss(LookupTable table, const QVariant& code);
    void rereadAfterMiss(LookupTable table);

    std::array<TableCursor*, LookupTableCount> m_cursors{};
    std::array<Misses, LookupTableCount> m_misses{};
};

} // namespace torvel
