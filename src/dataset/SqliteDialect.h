#pragma once

#include "SqlDialect.h"

namespace torvel {

// SQLite: the database file is attached as schema dbo; [x] is accepted as it
// is; date-times are ISO-8601 text that sorts correctly.
class SqliteDialect : public SqlDialect {
public:
    QString driver() const override { return QStringLiteral("QSQLITE"); }
    QString adapt(const QString& statement) const override;
    QString quoteIdentifier(const QString& name) const override;
    QString nullSafeEquals(const QString& column, const QString& placeholder) const override;
    QVariant toDatabase(const QVariant& value, FieldType type) const override;
    QVariant fromDatabase(const QVariant& value, FieldType type) const override;
    QString limitClause(int rows) const override;
    QString beginTransaction(bool immediate) const override;
    QString lastIdentityStatement() const override;

    static QString dateTimeText(const QDateTime& value);
    static QDateTime parseDateTime(const QString& text);
};

} // namespace torvel
