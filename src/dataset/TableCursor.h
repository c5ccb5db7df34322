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

private:
    friend class TableCursor;
    FieldDef m_def;
    FieldKind m_kind = FieldKind::Data;
    QString m_displayLabel;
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
// cursor exactly as it was. Database failures throw DatabaseError; the cursor
// then stays in the state it had when the failing step began (a failed post
// stays in insert or edit).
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
    void setMaster(TableCursor& master, QStringList masterFields, QStringList detailFields);
    void setOrder(QStringList fields);   // default: the key fields
    void setReadOnly(bool readOnly);
    void setWindowed(bool windowed, int windowSize = 200);
    // Refuses edit/delete of the listed states etc. is done by events, not here.

    const QString& tableName() const { return m_tableName; }
    Connection& connection() const { return m_connection; }
    TableCursor* master() const { return m_master; }

    // --- lifetime ---
    void open();      // throws DatabaseError
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    bool refresh();   // re-reads; keeps the current key where it still exists

    // --- navigation ---
    bool first();
    bool prior();
    bool next();
    bool last();
    // Key search on the primary key (or the given field); ends a pending
    // insert/edit first (post when modified, cancel otherwise). False when no
    // row matches: the cursor stays where it was.
    bool locate(const QVariant& key);
    bool locate(QStringView field, const QVariant& value);

    // --- editing ---
    bool insert();
    bool edit();
    bool post();
    bool cancel();
    bool remove();    // delete the current row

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
    // than the field size is cut. Throws DatabaseError outside edit state.
    void setValue(QStringView name, const QVariant& value);
    QVariant oldValue(QStringView name) const;   // value as read from the database

    // --- held rows (non-windowed cursors) ---
    int rowCount() const;
    int currentRow() const;            // -1 when empty; the new row's position while inserting
    bool moveToRow(int row);
    QVariant valueAt(int row, QStringView name) const;

    // --- events ---
    Event beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost, afterPost;
    Event beforeCancel, afterCancel, beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event afterOpen, beforeClose, calcFields;

signals:
    void stateChanged(torvel::TableCursor::State state);
    void currentChanged();                    // moved to another row or re-read it
    void valueChanged(const QString& field);  // a field of the current record changed
    void rowsChanged();                       // rows added, removed, re-read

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
    std::unique_ptr<Impl> d;
};

} // namespace torvel
