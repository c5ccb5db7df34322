#pragma once

#include "Connection.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace torvel {

// A statement built from text lines plus named bound parameters (:Name).
// The text is adapted by the connection's dialect when it runs. A result is
// read incrementally with next(); all rows can also be fetched at once.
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

    // SELECT: runs it and positions before the first row. Throws DatabaseError.
    void open();
    bool next();                       // false after the last row
    bool isActive() const;
    QVariant value(QStringView column) const;  // letter case ignored
    QVariant value(int column) const;
    QStringList columnNames() const;
    void close();

    // Anything else: runs it, returns the rows affected. Throws DatabaseError.
    int exec();

    Connection& connection() const { return m_connection; }

private:
    Connection& m_connection;
    QStringList m_lines;
    QVariantMap m_parameters;
    std::unique_ptr<QSqlQuery> m_query;
    QStringList m_columns;
};

} // namespace torvel
