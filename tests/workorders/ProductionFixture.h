#pragma once

#include "access/LoginSession.h"
#include "access/RecordGuards.h"
#include "app/ProductionMessages.h"
#include "data/ProductionDataModule.h"
#include "dataset/Query.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <QVariant>
#include <memory>

namespace torvel::test {

// Runs fixture statements (values pasted by the test itself, never by the program).
inline void execSql(Connection& connection, const QStringList& statements)
{
    for (const QString& text : statements) {
        Query statement(connection);
        statement.setLines({text});
        statement.exec();
    }
}

inline QVariant scalar(Connection& connection, const QString& text, const QVariantMap& parameters = {})
{
    Query query(connection);
    query.setLines({text});
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        query.bind(it.key(), it.value());
    }
    query.open();
    return query.next() ? query.value(0) : QVariant();
}

inline int countWhere(Connection& connection, const QString& table, const QString& column, const QVariant& value)
{
    return scalar(connection, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :Value").arg(table, column),
                  {{QStringLiteral(":Value"), value}})
        .toInt();
}

// Makes the server refuse deleting rows of a table, as a constraint of
// another program sharing the database would.
inline void refuseDeletesOn(TestDatabase& db, const QString& table)
{
    Connection& c = db.connection();
    if (db.isPostgres()) {
        c.execute(QStringLiteral("CREATE FUNCTION dbo.refuse_delete() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                 "'rows of this table are kept'; END $$ LANGUAGE plpgsql"));
        c.execute(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON dbo.%1 FOR EACH ROW EXECUTE "
                                 "FUNCTION dbo.refuse_delete()")
                      .arg(table));
    } else {
        c.execute(QStringLiteral("CREATE TRIGGER dbo.refuse_delete BEFORE DELETE ON %1 BEGIN SELECT "
                                 "RAISE(ABORT, 'rows of this table are kept'); END")
                      .arg(table));
    }
}

inline LoginSession sessionWithLevel(const QString& level)
{
    return LoginSession(QStringLiteral("Dora"), {}, {level, level, level, level});
}

// The data module on a fresh test database, with the record guards of a user
// at one level and the subsystem handlers the caller binds.
struct ModuleFixture {
    explicit ModuleFixture(const QStringList& fixtureRows, const QString& level = QStringLiteral("Insert/Delete"),
                           TestDatabase::Content content = TestDatabase::Content::Schema)
        : db(content), session(sessionWithLevel(level))
    {
        execSql(db.connection(), fixtureRows);
        module = std::make_unique<ProductionDataModule>();
        module->loadWith(db.definition(), db.parameters());
        RecordGuards::install(*module, session, messages);
    }

    TestDatabase db;
    LoginSession session;
    MessageTable messages = productionMessages();
    std::unique_ptr<ProductionDataModule> module;
};

} // namespace torvel::test
