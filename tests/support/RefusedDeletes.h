#pragma once

#include "support/TestDatabase.h"

#include <QString>

namespace torvel::test {

// Makes the server refuse deleting rows of a table (table name without
// schema), as a rule of another program sharing the database would. The
// statements run unprepared: PostgreSQL cannot prepare CREATE FUNCTION.
inline void refuseRowDeletes(TestDatabase& db, const QString& table)
{
    const QString trigger = QStringLiteral("refuse_delete_%1").arg(table.toLower());
    if (db.isPostgres()) {
        db.connection().execute(QStringLiteral("CREATE FUNCTION dbo.%1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                               "'rows of %2 are kept'; END $$ LANGUAGE plpgsql")
                                    .arg(trigger, table));
        db.connection().execute(QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON dbo.%2 FOR EACH ROW "
                                               "EXECUTE FUNCTION dbo.%1()")
                                    .arg(trigger, table));
    } else {
        db.connection().execute(QStringLiteral("CREATE TRIGGER dbo.%1 BEFORE DELETE ON %2 BEGIN SELECT "
                                               "RAISE(ABORT, 'rows of %2 are kept'); END")
                                    .arg(trigger, table));
    }
}

} // namespace torvel::test
