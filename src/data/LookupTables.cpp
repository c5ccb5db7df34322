/*
 * Builds one read-only, named cursor per lookup table from the definition list, and at open counts
 * each table to decide whether it is held whole or read by key through its own NameCache.
 * followWrites and follow add handlers to other cursors' afterPost, afterDelete and afterRefresh
 * lists, which call reread for the lookup tables affected. A code a table holds no row for queues
 * one refresh of that table on the event loop. Errors a NameCache meets while values are read are
 * queued the same way and reach the error handler or the log.
 */
#include "LookupTables.h"

#include "NameCache.h"
#include "TableColumns.h"

#include "dataset/DatabaseError.h"
#include "dataset/KeyIndex.h"
#include "dataset/Query.h"

#include <algorithm>
#include <iterator>

namespace torvel {

namespace {
// Ties an enum value to the cursor's objectName and the table the cursor reads.
struct LookupDefinition {
    LookupTable table;
    const char* name;
    const char* sourceTable;
};

// Every lookup cursor of the data module, in the order of LookupTable. Some
// of these tables are edited through the type dialogs' own cursors; these
// copies only read.
constexpr LookupDefinition Lookups[] = {
    {LookupTable::Part, "PartLookupTable", "dbo.Inventory"},
    {LookupTable::Unit, "UnitLookupTable", "dbo.InventoryUnitOfMeasurement"},
    {LookupTable::WorkOrderType, "WOTypeLookupTable", "dbo.ProductionWorkOrderType"},
    {LookupTable::RoutingPlan, "RoutingPlanLookupTable", "dbo.ProductionRoutingPlan"},
    {LookupTable::Bom, "BOMLooTable", "dbo.ProductionBOM"},
    {LookupTable::Department, "DepartmentLookupTable", "dbo.Department"},
    {LookupTable::Operation, "OperationLookupTable", "dbo.ProductionStandardOperation"},
    {LookupTable::WorkCenter, "WorkCenterLookupTable", "dbo.ProductionWorkCenter"},
    {LookupTable::Equipment, "EquipmentLookupTable", "dbo.Equipment"},
    {LookupTable::Employee, "EmployeeLookupTable", "dbo.Employee"},
    {LookupTable::FeedbackType, "FeedbackTypeLookupTable", "dbo.ProductionLaborFeedbackType"},
    {LookupTable::Defect, "DefectLooTable", "dbo.InspectionDefect"},
    {LookupTable::Breakdown, "BreakDownLooupTable", "dbo.ProductionBreakdown"},
    {LookupTable::RoutingType, "RoutingTypeLooTable", "dbo.ProductionRoutingType"},
    {LookupTable::OperationType, "OperationTypeLookupTable", "dbo.ProductionOperationType"},
    {LookupTable::BomType, "BOMTypeLookupTable", "dbo.ProductionBOMType"},
    {LookupTable::ResourceGroup, "ResourceGroupLooTable", "dbo.ProductionCapacityResourceGroup"},
};
// Adding a LookupTable value without a row here fails to compile; the Q_ASSERT in the constructor
// checks that the rows follow enum order, which slot() relies on to index every array.
static_assert(std::size(Lookups) == static_cast<size_t>(LookupTableCount), "one definition per lookup table");

constexpr size_t slot(LookupTable table) { return static_cast<size_t>(table); }

// Walks cursor's master chain, so a detail at any depth counts: a grandchild whose master's master
// is candidate gives true. A cursor is never its own ancestor.
bool isAncestor(const TableCursor& candidate, const TableCursor& cursor)
{
    for (const TableCursor* master = cursor.master(); master; master = master->master()) {
        if (master == &candidate) {
            return true;
        }
    }
    return false;
}
} // namespace

LookupTables::LookupTables(Connection& connection, QObject* parent) : QObject(parent)
{
    for (size_t i = 0; i < std::size(Lookups); ++i) {
        const LookupDefinition& def = Lookups[i];
        Q_ASSERT(slot(def.table) == i);
        // The cursor's parent is this object, so Qt deletes it; its NameCache is owned by m_names.
        TableCursor* cursor = makeTableCursor(connection, QString::fromLatin1(def.sourceTable), this);
        cursor->setObjectName(QString::fromLatin1(def.name));
        cursor->setReadOnly(true);
        m_cursors[i] = cursor;
        m_names[i] = std::make_unique<NameCache>(*cursor);
        // A NameCache fails while a field paints, so its errors are queued through reportLater
        // instead of being thrown.
        m_names[i]->setErrorHandler([this](const DatabaseError& error) { reportLater(error); });
        const LookupTable table = def.table;
        // The table is captured by value, so each cursor's misses land in its own slot.
        connect(cursor, &TableCursor::keyNotFound, this,
                [this, table](const QVariant& code) { noteMiss(table, code); });
    }
}

LookupTables::~LookupTables()
{
    // The cursors (children) outlive the caches they point to.
    for (TableCursor* cursor : m_cursors) {
        // m_names is destroyed after this body but before QObject deletes the child cursors.
        cursor->setKeyedSource(nullptr);
    }
}

void LookupTables::open()
{
    for (size_t i = 0; i < m_cursors.size(); ++i) {
        TableCursor* cursor = m_cursors[i];
        // A large table gets an emptied cache instead of being opened; a small one drops any cache
        // and opens whole. A second open() counts again, so a table that grew past the limit
        // becomes keyed.
        if (exceedsHeldLimit(*cursor)) {
            m_names[i]->clear();
            cursor->setKeyedSource(m_names[i].get());
        } else {
            cursor->setKeyedSource(nullptr);
            cursor->open();
        }
    }
}

bool LookupTables::exceedsHeldLimit(const TableCursor& cursor) const
{
    // Counts no further than the limit: a table of a million rows costs as
    // little as one of a thousand.
    Query count(cursor.connection());
    // With the default limit of 2000, a table of 5000 rows counts as 2001 and is keyed; one of
    // exactly 2000 counts as 2000 and is held.
    count.setLines({QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 AS Counted FROM %1 %2) Sample")
                        .arg(cursor.tableName(), cursor.connection().dialect().limitClause(m_heldRowLimit + 1))});
    count.open();
    // A count that returns no row is taken as within the limit.
    return count.next() && count.value(0).toLongLong() > m_heldRowLimit;
}

NameCache* LookupTables::keyedNames(LookupTable table) const
{
    TableCursor& cursor = *m_cursors[slot(table)];
    // Only open() installs a keyed source, so this is null before open and for held tables.
    return cursor.keyedSource() ? m_names[slot(table)].get() : nullptr;
}

TableCursor& LookupTables::operator[](LookupTable table) const { return *m_cursors[slot(table)]; }

QList<TableCursor*> LookupTables::all() const { return QList<TableCursor*>(m_cursors.begin(), m_cursors.end()); }

bool LookupTables::contains(const TableCursor& cursor) const
{
    return std::find(m_cursors.begin(), m_cursors.end(), &cursor) != m_cursors.end();
}

QList<LookupTable> LookupTables::onTable(const QString& table) const
{
    QList<LookupTable> tables;
    for (const LookupDefinition& def : Lookups) {
        // Every definition on that table, names compared without regard to case; empty when none
        // matches.
        if (table.compare(QLatin1String(def.sourceTable), Qt::CaseInsensitive) == 0) {
            tables << def.table;
        }
    }
    return tables;
}

QList<LookupTable> LookupTables::shownBy(const QList<TableCursor*>& cursors) const
{
    QList<LookupTable> tables;
    for (const TableCursor* cursor : cursors) {
        for (const auto& field : cursor->fields()) {
            const auto found = std::find(m_cursors.begin(), m_cursors.end(), field->lookupCursor());
            const auto table = static_cast<LookupTable>(found - m_cursors.begin());
            // A field whose lookup cursor is none of these adds nothing, and each table is listed
            // once.
            if (found != m_cursors.end() && !tables.contains(table)) {
                tables << table;
            }
        }
    }
    return tables;
}

void LookupTables::followWrites(TableCursor& writer)
{
    const QList<LookupTable> written = onTable(writer.tableName());
    if (written.isEmpty()) {
        return;
    }
    // written is captured by value, so the handler outlives this call; a writer on no lookup table
    // gets no handlers.
    const auto rereadWritten = [this, written] {
        for (LookupTable table : written) {
            reread(table);
        }
    };
    writer.afterPost.add(rereadWritten);
    writer.afterDelete.add(rereadWritten);
}

void LookupTables::follow(const QList<TableCursor*>& cursors)
{
    // A keyed table reads the columns every lookup field shows in one go.
    for (const TableCursor* cursor : cursors) {
        for (const auto& field : cursor->fields()) {
            const auto found = std::find(m_cursors.begin(), m_cursors.end(), field->lookupCursor());
            if (found != m_cursors.end()) {
                // want adds the column once; a new column empties the cache, since the rows it
                // kept lack that column.
                m_names[static_cast<size_t>(found - m_cursors.begin())]->want(field->resultField());
            }
        }
    }
    for (TableCursor* cursor : cursors) {
        followWrites(*cursor);
        // The cursor plus those of the given cursors whose master chain reaches it, so refreshing
        // a master also re-reads what its detail grids show.
        QList<TableCursor*> family{cursor};
        for (TableCursor* other : cursors) {
            if (isAncestor(*cursor, *other)) {
                family << other;
            }
        }
        // Tables on the cursor's own table first, then those its family shows names from, without
        // duplicates.
        QList<LookupTable> shown = onTable(cursor->tableName());
        for (LookupTable table : shownBy(family)) {
            if (!shown.contains(table)) {
                shown << table;
            }
        }
        if (!shown.isEmpty()) {
            cursor->afterRefresh.add([this, shown] {
                for (LookupTable table : shown) {
                    reread(table);
                }
            });
        }
    }
}

void LookupTables::reread(LookupTable table)
{
    // Forgetting the missed codes lets each be tried again after this re-read.
    m_misses[slot(table)].codes.clear();
    TableCursor& cursor = *m_cursors[slot(table)];
    // A keyed table only empties its cache; a held one is refreshed only when open.
    if (cursor.keyedSource()) {
        m_names[slot(table)]->clear();
        // Nothing was read, but every name shown from it may have changed:
        // the fields showing them read again, as after a held table's re-read.
        emit cursor.rowsChanged();
    } else if (cursor.isActive()) {
        cursor.refresh();
    }
}

void LookupTables::noteMiss(LookupTable table, const QVariant& code)
{
    Misses& misses = m_misses[slot(table)];
    const QString key = KeyIndex::keyText(code);
    // A code already missed reads nothing when shown again.
    if (misses.codes.contains(key)) {
        return;
    }
    misses.codes.insert(key);
    // Many codes missed in one paint share one queued re-read.
    if (misses.rereadQueued) {
        return;
    }
    // The miss is seen while values are read (a paint, a grid's data):
    // the table is read again once that has finished.
    misses.rereadQueued = true;
    QMetaObject::invokeMethod(this, [this, table] { rereadAfterMiss(table); }, Qt::QueuedConnection);
}

void LookupTables::rereadAfterMiss(LookupTable table)
{
    // The codes missed so far stay remembered: each had its one re-read.
    m_misses[slot(table)].rereadQueued = false;
    TableCursor& cursor = *m_cursors[slot(table)];
    // A keyed cursor is never opened: its cache reads a missed code itself, so nothing is done
    // here.
    if (!cursor.isActive()) {
        return;
    }
    // This runs from the event loop with no caller to throw to, so the error is handed on here.
    try {
        cursor.refresh();
    } catch (const DatabaseError& error) {
        if (m_errorHandler) {
            m_errorHandler(error);
        } else {
            qWarning("%s", qPrintable(error.userText()));
        }
    }
}

void LookupTables::reportLater(const DatabaseError& error)
{
    // Seen while values are read (a paint): shown once that has finished,
    // and once for the many codes one paint may fail on.
    if (m_errorQueued) {
        // Later errors are dropped while one is queued; the first, captured by value, is the one
        // shown.
        return;
    }
    m_errorQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, error] {
            m_errorQueued = false;
            if (m_errorHandler) {
                m_errorHandler(error);
            } else {
                qWarning("%s", qPrintable(error.userText()));
            }
        },
        Qt::QueuedConnection);
}

} // namespace torvel
