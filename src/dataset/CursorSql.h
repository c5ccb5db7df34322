#pragma once

#include "FieldDef.h"
#include "SqlDialect.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace torvel {

// A statement with positional parameters and the values bound to them.
struct SqlStatement {
    QString text;
    QVariantList values;
    // The text with each placeholder replaced by its value written as a
    // literal, for people reading an error's details; never run.
    QString shown() const;
};

// Writes the statements of one table cursor: names through the dialect's
// quoting, every value a bound parameter (converted with toDatabase).
// Updates and deletes are optimistic: the row must still hold the values
// that were read. Without a primary key the row is found by all its values,
// and the backend's row identity (rowid, ctid) keeps a statement to one row
// when several rows are identical.
class CursorSql {
public:
    struct Column {
        QString name;
        FieldType type = FieldType::String;
        bool key = false;
        bool identity = false;
    };
    // Pages of rows in key order for windowed cursors.
    enum class Seek { First, Last, After, AtOrAfter, Before };

    CursorSql(const SqlDialect& dialect, const QString& table, std::vector<Column> columns);

    const std::vector<Column>& columns() const { return m_columns; }
    bool hasKey() const { return !m_keys.empty(); }
    const std::vector<int>& keyColumns() const { return m_keys; }
    // INSERT and UPDATE give back the stored row (RETURNING).
    bool returnsRows() const { return m_returning; }
    // A statement can be kept to one of several identical rows.
    bool hasRowIdentity() const { return !m_rowIdentity.isEmpty(); }

    // Every column, rows whose listed columns equal the values, in order.
    SqlStatement select(const std::vector<int>& equalColumns, const QVariantList& values,
                        const std::vector<int>& order, int limit = 0) const;
    SqlStatement page(Seek seek, const QVariantList& key, int limit) const;
    SqlStatement insert(const std::vector<int>& columns, const QVariantList& values) const;
    SqlStatement update(const std::vector<int>& columns, const QVariantList& values,
                        const QVariantList& originals) const;
    SqlStatement remove(const QVariantList& originals) const;
    // The key of the row with this key, held until the transaction ends
    // (none when the row is gone).
    SqlStatement lockRow(const QVariantList& key, SqlDialect::RowLock lock) const;
    // How many rows still hold the originals (backends without row identity).
    SqlStatement countMatching(const QVariantList& originals) const;

    const QString& quotedTable() const { return m_table; }

private:
    QString column(int index) const;
    QString columnList() const;
    QVariant bindable(int column, const QVariant& value) const;
    // "key = ? AND other IS ? ..." for the originals of a row. Memo and blob
    // columns of a keyed table are compared only when the statement writes
    // them: two users who change the same memo conflict, while one user's memo
    // and another's other fields still merge.
    QString matchCondition(const QVariantList& originals, QVariantList& values,
                           const std::vector<int>& written = {}) const;
    // The WHERE of an update or delete of the row read with these originals.
    QString rowCondition(const QVariantList& originals, QVariantList& values,
                         const std::vector<int>& written = {}) const;
    QString returning() const;

    const SqlDialect& m_dialect;
    QString m_table;
    std::vector<Column> m_columns;
    std::vector<int> m_keys;
    bool m_returning = false;
    QString m_rowIdentity;
};

} // namespace torvel
