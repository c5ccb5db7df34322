#pragma once

#include "Connection.h"
#include "FieldDef.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace torvel {

class Query;

// A statement read a window of rows at a time (LIMIT/OFFSET), so a result of a
// million rows shows its first rows at once and nothing holds it whole. The
// order and the conditions on result columns are the database's work: the
// statement is run again with ORDER BY (by column position, so a column name
// that two joined tables share stays unambiguous) or wrapped in an outer
// SELECT whose WHERE names result columns. Every value stays a bound
// parameter. A backend without a row limit (ODBC) reads the whole result in
// its first window.
class PagedQuery {
public:
    struct SortKey {
        int column = 0;   // result column position, from 0
        Qt::SortOrder order = Qt::AscendingOrder;
    };

    explicit PagedQuery(Connection& connection);

    // Replaces the statement; parameters, order and conditions go with it.
    void setLines(QStringList lines);
    void bind(const QString& name, const QVariant& value);
    const QStringList& lines() const { return m_lines; }
    Connection& connection() const { return m_connection; }
    // The type a result column is read as (date-times come as text from SQLite).
    void setColumnType(const QString& column, FieldType type);

    // The result's column names without SQLite's ":1" suffixes of a column
    // that a parenthesised join names twice. Runs the statement for no rows
    // the first time. Throws DatabaseError.
    QStringList columnNames();
    int columnIndex(QStringView name);   // letter case ignored; -1 when absent

    // The order: the sort keys, then the tie-break columns ascending. Rows
    // equal in every key come in an order the database may change between
    // reads; give a unique column (or every column) as tie-break where rows
    // are read in several windows.
    void setOrder(QList<SortKey> keys, QList<int> tieBreak = {});
    const QList<SortKey>& order() const { return m_order; }
    // Conditions on result columns joined with AND: each a text where [Name]
    // names a result column and :p a parameter given in `parameters`.
    void setConditions(QStringList conditions, QVariantMap parameters);
    bool hasConditions() const { return !m_conditions.isEmpty(); }
    // The statement lists each row of this table once (its other tables
    // outer-joined by their keys): without conditions, count() counts the
    // table, which a million-row join takes a second to count. Empty: the
    // statement is counted.
    void setCountedTable(const QString& table) { m_countedTable = table; }

    // Rows [offset, offset + limit) of the ordered result. Throws DatabaseError.
    std::vector<QVariantList> read(int offset, int limit);
    // Every row from offset on, streamed from the server; `row` returns false
    // to stop. False when stopped. Throws DatabaseError.
    bool readFrom(int offset, const std::function<bool(QVariantList&&)>& row);
    // Rows of the result (conditions applied). Throws DatabaseError.
    int count();
    // Whether the result has more than `rows` rows, reading at most one more.
    bool hasMoreThan(int rows);
    // How many rows come before a row holding these values in the current
    // order, counted by the database (the sort keys' and tie-break columns'
    // values of that row, by result column). Throws DatabaseError.
    // Only the first `columns` ordered columns count when given (a row equal
    // in those comes after).
    int countBefore(const QVariantList& row, int columns = -1);
    // The distinct values of a column in ascending order, at most `limit`.
    QVariantList distinctValues(int column, int limit);
    // The first row whose `column` equals `value`, or an empty list.
    QVariantList findRow(int column, const QVariant& value);

    bool pagesByLimit() const;

private:
    struct Ordered {
        int column;
        Qt::SortOrder order;
    };
    QList<Ordered> orderedColumns() const;
    QString columnReference(int column);
    QStringList wrapped(const QStringList& extraConditions);
    // The statement in the current order, before any row limit.
    QStringList orderedStatement();
    void prepare(Query& query, QStringList lines, const QVariantMap& extra) const;
    QVariantList rowOf(const Query& query) const;
    bool nullsSortLow() const;

    Connection& m_connection;
    QStringList m_lines;
    QVariantMap m_parameters;
    QHash<QString, FieldType> m_declaredTypes;   // by lower-case name
    QStringList m_columns;
    std::vector<int> m_columnTypes;              // FieldType as int, -1 when read as the driver gives it
    QList<SortKey> m_order;
    QList<int> m_tieBreak;
    QStringList m_conditions;
    QString m_countedTable;
    QVariantMap m_conditionParameters;
};

} // namespace torvel
