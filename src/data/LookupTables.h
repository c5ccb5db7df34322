#pragma once

#include "LookupTable.h"

#include "dataset/TableCursor.h"

#include <QList>
#include <QObject>
#include <functional>
#include <QSet>
#include <array>
#include <memory>

namespace torvel {

// The read-only cursors the lookup fields and the grids' drop-down lists read
// names from. At open each table is counted: a small one is held whole, a
// large one (more than heldRowLimit() rows) is read by key through a bounded
// NameCache, and its drop-downs complete what the user types instead of
// listing every row. Held or keyed, what is shown is read again when the
// table may have changed:
//  - after a post or delete through a cursor that follows its writes (every
//    cursor of the data module, and the editable lookup dialogs' tables);
//  - after a refresh of a cursor that shows names from it (a screen's "Refresh");
//  - once for a code it holds no row for, so a row another workstation added
//    shows too (a keyed table reads that code at once). A code still missing
//    after that is remembered until the table is read again for another
//    reason, so showing it again reads nothing.
class DatabaseError;
class NameCache;

class LookupTables : public QObject {
    Q_OBJECT
public:
    // Tables up to this many rows are held whole.
    static constexpr int HeldRowLimit = 2000;

    explicit LookupTables(Connection& connection, QObject* parent = nullptr);
    ~LookupTables() override;

    // Before open(): tools and tests may move the line between held and keyed.
    void setHeldRowLimit(int rows) { m_heldRowLimit = rows; }
    int heldRowLimit() const { return m_heldRowLimit; }

    // Counts each table, then holds it or reads it by key. Throws DatabaseError.
    void open();
    // The cache of a table read by key; null for a held table (or before open).
    NameCache* keyedNames(LookupTable table) const;
    TableCursor& operator[](LookupTable table) const;
    QList<TableCursor*> all() const;
    bool contains(const TableCursor& cursor) const;

    // Posts and deletes through `writer` read the lookup tables on its table again.
    void followWrites(TableCursor& writer);
    // The data module's own cursors: their writes as above, and a refresh of
    // one reads again the lookup tables on its table and those it and its
    // details show names from. Throws DatabaseError from the re-read.
    void follow(const QList<TableCursor*>& cursors);

    // A re-read after a missed code runs later, outside any step a window
    // started: its error goes to this handler (the program shows it in the
    // standard error dialog; without one it is logged).
    using ErrorHandler = std::function<void(const DatabaseError&)>;
    void setErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }

private:
    struct Misses {
        QSet<QString> codes;
        bool rereadQueued = false;
    };

    QList<LookupTable> onTable(const QString& table) const;
    QList<LookupTable> shownBy(const QList<TableCursor*>& cursors) const;
    void reread(LookupTable table);
    bool exceedsHeldLimit(const TableCursor& cursor) const;
    void reportLater(const DatabaseError& error);
    void noteMiss(LookupTable table, const QVariant& code);
    void rereadAfterMiss(LookupTable table);

    std::array<TableCursor*, LookupTableCount> m_cursors{};
    std::array<std::unique_ptr<NameCache>, LookupTableCount> m_names;
    int m_heldRowLimit = HeldRowLimit;
    bool m_errorQueued = false;
    std::array<Misses, LookupTableCount> m_misses{};
    ErrorHandler m_errorHandler;
};

} // namespace torvel
