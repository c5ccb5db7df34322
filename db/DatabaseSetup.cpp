/*
 * Runs the schema scripts for the connection's driver, lists and drops the dbo tables, and hands
 * the demo load to DemoDataBuilder. Each script statement runs in its own query. The first failure
 * throws DatabaseError with the server's error and the failing statement, so the rest of that
 * script does not run.
 */
#include "DatabaseSetup.h"

#include "DemoDataBuilder.h"
#include "SchemaScript.h"

#include "dataset/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace torvel::DatabaseSetup {

namespace {
// Any driver name other than QPSQL takes the SQLite path in the functions below.
bool isPostgres(const Connection& connection) { return connection.dialect().driver() == QLatin1String("QPSQL"); }
} // namespace

namespace {
void runScript(Connection& connection, const SchemaScript& script, const QString& failure)
{
    for (const QString& statement : script.statements()) {
        QSqlQuery query(connection.database());
        if (!query.exec(statement)) {
            throw DatabaseError::fromSql(failure, query.lastError(), statement);
        }
    }
}
} // namespace

void createSchema(Connection& connection)
{
    const QString driver = connection.dialect().driver();
    const QString failure = QStringLiteral("The database schema cannot be created.");
    // Both scripts, the tables and then the search index, run under one transaction, and commit()
    // is reached only when every statement has succeeded.
    Transaction transaction(connection);
    runScript(connection, SchemaScript::forDriver(driver), failure);
    runScript(connection, SchemaScript::forDriver(driver, SchemaScript::Part::SearchIndex), failure);
    transaction.commit();
}

void addSearchIndex(Connection& connection)
{
    // Runs only the search-index part of the script, in a transaction of its own.
    Transaction transaction(connection);
    runScript(connection, SchemaScript::forDriver(connection.dialect().driver(), SchemaScript::Part::SearchIndex),
              QStringLiteral("The search index cannot be added."));
    transaction.commit();
}

void loadDemoData(Connection& connection, int scale, const std::function<void(int, int)>& progress)
{
    DemoDataBuilder(connection, scale, progress).load();
}

QStringList existingTables(Connection& connection)
{
    QSqlQuery query(connection.database());
    // Both forms return one name per row for schema dbo only, sorted by name.
    const QString statement = isPostgres(connection)
        ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = 'dbo' ORDER BY table_name")
        // Plain tables only: not the search index (a virtual table) nor the tables that hold it.
        : QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'dbo' AND type = 'table' "
                         "AND name NOT LIKE 'sqlite%' ORDER BY name");
    if (!query.exec(statement)) {
        throw DatabaseError::fromSql(QStringLiteral("The tables of the database cannot be listed."), query.lastError(),
                                     statement);
    }
    QStringList names;
    while (query.next()) {
        names << query.value(0).toString();
    }
    return names;
}

void dropSchema(Connection& connection)
{
    // Checked before any SQL runs, so on SQLite the database is not touched.
    if (!isPostgres(connection)) {
        throw DatabaseError(QStringLiteral("Dropping the schema is only offered on a database server."));
    }
    connection.execute(QStringLiteral("DROP SCHEMA IF EXISTS dbo CASCADE"));
}

} // namespace torvel::DatabaseSetup
