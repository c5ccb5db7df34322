#pragma once

#include "access/LoginSession.h"
#include "access/RecordGuards.h"
#include "data/ProductionDataModule.h"
#include "dataset/Query.h"
#include "texts/ProductionMessages.h"
#include "support/RefusedDeletes.h"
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

// The stored lines a query reads, one per row, as "first/second/third" with a
// "+" for each further column up to lastColumn that is set: the columns a
// copy or a generator must leave empty.
inline QStringList storedLines(Connection& connection, const QStringList& statement, const QString& parameter,
                               const QVariant& value, int lastColumn)
{
    Query query(connection);
    query.setLines(statement);
    query.bind(parameter, value);
    query.open();
    QStringList lines;
    while (query.next()) {
        QString line = QStringLiteral("%1/%2/%3").arg(query.value(0).toString(), query.value(1).toString(),
                                                      query.value(2).toString());
        for (int column = 3; column <= lastColumn; ++column) {
            if (!query.value(column).isNull()) {
                line += QLatin1Char('+');
            }
        }
        lines << line;
    }
    return lines;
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
