#pragma once

#include "Connection.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace torvel {

// A statement built from text lines plus named bound parameters (:Name).
// The text is adapted by the connection's dialect when it runs. A result is
// read with next(); all rows can also be fetched at once. Parameter names
// ignore letter case; a name may occur several times.
//
// By default the whole result reaches the client when the query opens, so
// statements may run on the connection while it is read (a line generator
// inserts rows while it walks its source query). setStreaming(true) reads
// row by row from the server instead, for large results that are read to the
// end before anything else runs on the connection.
class Query {
public:
    explicit Query(Connection& connection);

    void setLines(QStringList lines);   // replaces the text and clears parameters
    void addLine(const QString& line);
    const QStringList& lines() const { return m_lines; }
    QString statement() const;          // lines joined, before adaptation
    // The value's type decides its conversion (a QDateTime/QDate is a date-time).
    void bind(const QString& name, const QVariant& value);
    void clearParameters();
    void setStreaming(bool streaming) { m_streaming = streaming; }

    // SELECT: runs it and positions before the first row. Throws DatabaseError.
    void open();
    bool next();                       // false after the last row
    bool isActive() const;
    QVariant value(QStringView column) const;  // letter case ignored
    QVariant value(int column) const;
    // The value typed for a field type (date-times are text on SQLite).
    QVariant value(QStringView column, FieldType type) const;
    QStringList columnNames() const;
    // The remaining rows, each a list of the columns' values.
    std::vector<QVariantList> fetchAll();
    void close();

    // Anything else: runs it, returns the rows affected. Throws DatabaseError.
    int exec();
    // Runs an INSERT or UPDATE once per row, prepared once: each row holds
    // the values of the statement's parameters in the order they first
    // appear. Parameters bound with bind() are not used. Throws DatabaseError.
    void execRows(const std::vector<QVariantList>& rows);

    Connection& connection() const { return m_connection; }

private:
    // Adapts the text and turns the named parameters into bound positional ones.
    std::unique_ptr<QSqlQuery> prepared(bool forwardOnly, QString& text) const;
    int columnIndex(QStringView column) const;

    Connection& m_connection;
    QStringList m_lines;
    QVariantMap m_parameters;
    std::unique_ptr<QSqlQuery> m_query;
    QStringList m_columns;
    bool m_streaming = false;
};

} // namespace torvel
