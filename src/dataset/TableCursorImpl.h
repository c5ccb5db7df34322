#pragma once

#include "CursorRow.h"
#include "CursorSql.h"
#include "KeyIndex.h"
#include "KeysetWindow.h"
#include "SqlRunner.h"
#include "TableCursor.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace torvel {

// The working parts of a TableCursor: its rows, how they are read and
// written, lookups, calculated fields and the master-detail link. The
// public operations in TableCursor.cpp decide the order of events and states.
class TableCursor::Impl {
public:
    explicit Impl(TableCursor& cursor) : q(cursor) {}

    // --- definition ---
    int fieldIndex(QStringView name) const;   // -1 when unknown
    int requireField(QStringView name) const; // throws when unknown
    void indexField(int index);
    std::vector<int> columnFields() const;     // data fields, in column order
    std::vector<int> orderColumns() const;     // column indexes of the order
    std::vector<int> keyFields() const;

    // --- reading ---
    void buildSql();
    CursorRow emptyRow() const;
    CursorRow readRow(const QVariantList& raw) const;
    std::vector<CursorRow> fetch(const SqlStatement& statement);
    void loadHeld();
    QVariantList keyOf(const CursorRow& row) const;
    QVariantList columnValues(const CursorRow& row, bool raw) const;
    void applyStored(CursorRow& row, const QVariantList& raw) const;
    int findRow(const std::vector<int>& fields, const QVariantList& values) const;
    // Moves the current held row to its place in the cursor's order; true when it moved.
    bool placeCurrentInOrder();

    // --- values ---
    CursorRow* activeRow();
    const CursorRow* activeRow() const;
    QVariant valueOf(const CursorRow& row, int field) const;
    QVariant lookupValue(const CursorRow& row, int field) const;
    // The `field` values of the held rows around `row`, for a keyed source
    // to read in the same statement (a grid shows them next).
    QVariantList nearbyValues(const CursorRow& row, int field) const;
    int indexedRow(int field, const QVariant& value) const;
    void invalidateIndexes() { indexes.clear(); }
    // Lookup fields that show a value derived from `field`, nearest first.
    std::vector<int> dependentLookups(int field) const;
    void calculate(CursorRow& row);
    void calculateAll();
    // Runs calcFields on the current row and reports what changed.
    void recalculateCurrent();

    // --- writing ---
    void writeInsert(CursorRow& row);
    void writeUpdate(CursorRow& row, const CursorRow& before);
    void writeDelete(const CursorRow& row);
    void checkRequired(const CursorRow& row) const;
    void refuseAmbiguousRow(const CursorRow& row);
    // The refused write of `read`: deleted when its key finds no row now,
    // else changed, with what the other workstation changed field by field.
    [[noreturn]] void throwConflict(const SqlStatement& statement, const CursorRow& read, const CursorRow* typed);
    SqlRunner::Result run(const SqlStatement& statement, const QString& failure);
    // The stored row with this key, read again (one statement); none when gone.
    std::optional<CursorRow> readStored(const QVariantList& key, SqlStatement* used = nullptr);
    // Replaces the current held row by its stored version.
    void replaceCurrent(CursorRow stored);
    // Drops the current held row (gone from the database) and moves to its neighbour.
    void dropCurrent();
    // Re-reads the current row before an edit: the held row takes the
    // stored values; throws the deleted-record error when it is gone.
    void freshenCurrent();
    // The detail inserts its row only while its master is stored.
    bool masterIsStored() const;

    // --- states and events ---
    struct Snapshot {
        State state;
        bool modified;
        int current;
        size_t rowCount;
        CursorRow row;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);
    bool runBefore(const Event& event);
    bool runAfter(const Event& event);
    // Runs afterWrite with `written` as the current record, as the
    // statement stored it; false when a handler refused.
    bool runAfterWrite(const CursorRow& written);
    void setState(State state);
    bool endEditing();
    // Ends editing, settles the details, then moves to the row `target`
    // finds (-1: none) between beforeScroll and afterScroll.
    bool moveTo(const std::function<int()>& target);
    void requireActive() const;
    void requireModifiable() const;
    void requireRecord() const;

    // --- master-detail ---
    QVariantList masterValues() const;
    void fillLinkFields(CursorRow& row) const;
    bool resolveDetails();
    void notifyDetails(bool force);
    void followMaster(bool force);

    TableCursor& q;
    QHash<QString, int> fieldsByName;      // lower-case name
    QStringList orderNames;
    bool windowed = false;
    int windowSize = 200;
    QStringList masterFieldNames;
    QStringList detailFieldNames;
    std::vector<TableCursor*> details;

    std::unique_ptr<CursorSql> sql;
    std::unique_ptr<KeysetWindow> window;
    std::vector<int> columns;              // field index of each column
    std::vector<int> columnOfField;        // column index of each field, -1 for others
    std::vector<CursorRow> rows;
    int current = -1;
    CursorRow saved;                       // the record as it was when edit began
    QVariantList linkValues;               // master values the rows were read for
    mutable std::unordered_map<int, KeyIndex> indexes;
    CursorRow* calcTarget = nullptr;
};

} // namespace torvel
