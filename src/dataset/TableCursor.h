#pragma once

#include "Connection.h"
#include "Event.h"
#include "FieldDef.h"
#include "QuietAbort.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace torvel {

class KeyedLookupSource;
class TableCursor;

// One field of a cursor: a table column, a lookup or a calculated field.
class Field {
public:
    const FieldDef& def() const { return m_def; }
    const QString& name() const { return m_def.name; }
    FieldType type() const { return m_def.type; }
    int size() const { return m_def.size; }
    bool isRequired() const { return m_def.required; }
    FieldKind kind() const { return m_kind; }
    // Display label for messages and grids; defaults to the name.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_def.name : m_displayLabel; }
    void setDisplayLabel(QString label) { m_displayLabel = std::move(label); }
    // How controls and grids write the value, e.g. "###,###,##0.00 " for a
    // number with two decimals and thousands separators; empty = plain.
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(QString format) { m_displayFormat = std::move(format); }
    // Lookup fields: the code field of this cursor, the cursor read from,
    // its key field and the field shown (drop-down lists offer its values).
    const QString& keyField() const { return m_keyField; }
    TableCursor* lookupCursor() const { return m_lookup; }
    const QString& lookupKey() const { return m_lookupKey; }
    const QString& resultField() const { return m_resultField; }

private:
    friend class TableCursor;
    FieldDef m_def;
    FieldKind m_kind = FieldKind::Data;
    QString m_displayLabel;
    QString m_displayFormat;
    // Lookup definition
    QString m_keyField;               // field of this cursor holding the code
    TableCursor* m_lookup = nullptr;  // always-open cursor to read the name from
    QString m_lookupKey;              // key field in the lookup cursor
    QString m_resultField;            // field of the lookup cursor to show
};

// A cursor over one table, with the states, events and behaviour the screens
// rely on. Two ways of reading:
//  - held (default): every row of the table (or of the master's current
//    record, for a detail cursor) is read into memory; rows have indexes.
//  - windowed (setWindowed(true)): for large master tables; a window of rows
//    in key order is held and moves use keyset queries on the primary key.
// Every operation that a before-handler refuses returns false and leaves the
// cursor exactly as it was (state, position, values, modified flag). An
// after-handler that refuses makes the operation return false too, but the
// operation has happened. Database failures throw DatabaseError; the cursor
// then stays in the state it had when the failing step began (a failed post
// stays in insert or edit with the typed values).
//
// Updates and deletes are optimistic: the row must still hold the values it
// was read with, else "The record was changed or deleted by another user."
// A table without a primary key is written by all its original values, one
// row at a time even when several rows are identical.
class TableCursor : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };
    Q_ENUM(State)

    TableCursor(Connection& connection, QString tableName, QObject* parent = nullptr);
    ~TableCursor() override;

    // --- definition (before open) ---
    Field& addField(const FieldDef& def);
    Field& addLookupField(const QString& name, int size, const QString& keyField, TableCursor& lookup,
                          const QString& lookupKey, const QString& resultField);
    Field& addCalculatedField(const QString& name, FieldType type, int size = 0);
    // A detail shows the rows whose detail fields equal the master's current
    // values (the typed ones while the master is inserted or edited), fills
    // them into rows it inserts, and is posted (if modified) or cancelled
    // before the master moves (insert, key search and refresh included),
    // enters edit, posts, cancels or deletes.
    void setMaster(TableCursor& master, QStringList masterFields, QStringList detailFields);
    // Order of held rows, then the key; a posted row takes its place in it.
    void setOrder(QStringList fields);
    void setReadOnly(bool readOnly);
    // Windowed cursors need a primary key and no master; they browse in key order.
    void setWindowed(bool windowed, int windowSize = 200);
    bool isWindowed() const;
    // A lookup cursor whose table is read by key instead of held: lookup
    // fields on it ask `source` (not owned; null: its held rows again), and
    // it need not be open.
    void setKeyedSource(KeyedLookupSource* source) { m_keyedSource = source; }
    KeyedLookupSource* keyedSource() const { return m_keyedSource; }

    const QString& tableName() const { return m_tableName; }
    Connection& connection() const { return m_connection; }
    TableCursor* master() const { return m_master; }

    // --- lifetime ---
    void open();      // throws DatabaseError
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    bool refresh();   // re-reads; keeps the current key where it still exists; then afterRefresh

    // --- navigation ---
    // Each ends a pending insert/edit first (post when modified, cancel
    // otherwise). first/last are false only when there is no row; next/prior
    // are false at the edge, where the cursor stays.
    bool first();
    bool prior();
    bool next();
    bool last();
    // Key search on the primary key (or the given field); ends a pending
    // insert/edit first (post when modified, cancel otherwise). False when no
    // row matches: the cursor stays where it was. A composite key is given
    // as a QVariantList in key order.
    bool locate(const QVariant& key);
    bool locate(QStringView field, const QVariant& value);

    // --- editing ---
    // insert: a new row before the current one (ends a pending edit first).
    // edit: on an empty table it inserts. post/cancel: true when there is
    // nothing to end. remove: deletes the current row (an open edit is
    // dropped; a pending insert is cancelled instead).
    bool insert();
    bool edit();
    bool post();
    bool cancel();
    bool remove();

    // --- other workstations ---
    // Entering edit first re-reads the current row by its key, so the edit
    // starts from what is stored; a row that is gone is dropped and edit
    // throws the deleted-record error.
    //
    // After a post refused because another workstation changed the row:
    // reads the row as stored now, puts the fields this user changed on top
    // of it and stays in edit, so he can check and post again. Throws the
    // deleted-record error when the row is gone. False outside edit.
    bool reloadKeepingChanges();
    // Drops the pending insert or edit and shows the current row as stored
    // now; a row another workstation deleted is dropped.
    bool discardChanges();
    // The edit of a row another workstation deleted becomes the insert of a
    // new row with the typed values (identities left to the server). Runs
    // the before-insert handlers (the guards); pending detail lines are
    // dropped. False when refused or not in edit.
    bool keepAsNew();
    // Holds the current row (by the key it was read with) until the open
    // transaction ends, so lines written for it cannot be orphaned; throws
    // the deleted-record error when it is no longer stored. Nothing to hold
    // for a row being inserted or a table without a key.
    void lockCurrentRow(SqlDialect::RowLock lock);

    // --- state ---
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Insert || m_state == State::Edit; }
    bool isModified() const { return m_modified; }
    bool isEmpty() const;
    bool atFirst() const;   // bof: on the first row (or empty)
    bool atLast() const;    // eof: on the last row (or empty)
    bool canModify() const { return !m_readOnly; }

    // --- fields and values ---
    const std::vector<std::unique_ptr<Field>>& fields() const { return m_fields; }
    Field& field(QStringView name) const;    // letter case ignored; throws when unknown
    Field* findField(QStringView name) const;
    QVariant value(QStringView name) const;
    // Only in insert/edit, except calculated fields (any state). Text longer
    // than the field size is cut; empty text is null. Setting a lookup field
    // stores the code of the lookup row showing that value in its key field.
    // Throws DatabaseError outside edit state or for a value of the wrong type.
    void setValue(QStringView name, const QVariant& value);
    QVariant oldValue(QStringView name) const;   // value as read from the database

    // --- held rows (non-windowed cursors; a windowed cursor answers for its window) ---
    int rowCount() const;
    int currentRow() const;            // -1 when empty; the new row's position while inserting
    bool moveToRow(int row);
    QVariant valueAt(int row, QStringView name) const;

    // --- events ---
    Event beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost, afterPost;
    Event beforeCancel, afterCancel, beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event afterOpen, beforeClose, calcFields;
    Event afterRefresh;
    // Inside the transaction of a post or a delete, after the row's own
    // statement: what must be written together with the row (totals kept in
    // the master). A handler that throws or refuses rolls the whole back;
    // the cursor then stays as it was.
    Event afterWrite;

signals:
    void stateChanged(torvel::TableCursor::State state);
    void currentChanged();                    // moved to another row or re-read it
    void valueChanged(const QString& field);  // a field of the current record changed
    void rowsChanged();                       // rows added, removed, re-read
    void rowChanged(int row);                 // one held row was stored, restored or re-read
    // A lookup field of another cursor read a code this cursor holds no row
    // for. Emitted while values are read: a receiver may note it, never re-read here.
    void keyNotFound(const QVariant& key);

private:
    class Impl;
    friend class Impl;
    Connection& m_connection;
    QString m_tableName;
    std::vector<std::unique_ptr<Field>> m_fields;
    TableCursor* m_master = nullptr;
    State m_state = State::Inactive;
    bool m_modified = false;
    bool m_readOnly = false;
    KeyedLookupSource* m_keyedSource = nullptr;
    std::unique_ptr<Impl> d;
};

} // namespace torvel
