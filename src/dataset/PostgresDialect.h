#pragma once

#include "SqlDialect.h"

namespace torvel {

// PostgreSQL: schema dbo; tables and columns were created unquoted and so
// folded to lower case. Bracketed and double-quoted names become lower-case
// quoted names.
class PostgresDialect : public SqlDialect {
public:
    QString driver() const override { return QStringLiteral("QPSQL"); }
    QString adapt(const QString& statement) const override;
    QString quoteIdentifier(const QString& name) const override;
    QString nullSafeEquals(const QString& column, const QString& placeholder) const override;
    QString matchesRead(const QString& column, FieldType type, const QString& placeholder) const override;
    QString limitClause(int rows) const override;
    // Date-times go as wall-clock text: the driver would send a QDateTime
    // converted to UTC, which the server stores shifted by the session's
    // zone, so values came back hours off and never matched their originals.
    QVariant toDatabase(const QVariant& value, FieldType type) const override;
    QString returningClause(const QString& column) const override;
    QString rowLockClause(RowLock lock) const override;
    QString lastIdentityStatement() const override;
};

} // namespace torvel
