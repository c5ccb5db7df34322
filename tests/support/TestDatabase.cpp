/*
 * Builds a throwaway database for one test and removes it again. For PostgreSQL, a short-lived
 * admin connection to the server creates a randomly named database, and the destructor drops it.
 * For SQLite, the alias points at a file in the object's temporary folder, which goes with the
 * object. The constructor then opens the first connection and creates schema or demo data; the
 * same alias definition serves later connections and the workstation files.
 */
#include "TestDatabase.h"

#include "dataset/DatabaseError.h"
#include "dataset/LocalSettingsFile.h"
#include "dataset/ProgramPaths.h"
#include "db/DatabaseSetup.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace torvel::test {

namespace {
// Host and port come only from the environment; an empty host or a port of zero or less stops the
// run.
AliasDefinition postgresServer(const QString& database)
{
    AliasDefinition def;
    def.name = QStringLiteral("DocumentSQL");
    def.driver = QStringLiteral("QPSQL");
    def.host = qEnvironmentVariable("TORVEL_PG_HOST");
    def.port = qEnvironmentVariableIntValue("TORVEL_PG_PORT");
    def.database = database;
    if (def.host.isEmpty() || def.port <= 0) {
        qFatal("TORVEL_PG_HOST/TORVEL_PG_PORT are not set: run the tests through scripts/test.sh");
    }
    return def;
}

void runOnServer(const QString& statement)
{
    // A fresh connection name per call keeps these admin connections from clashing with each other
    // or with the program's connections.
    const QString name = QStringLiteral("admin-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // CREATE and DROP DATABASE are sent through the server's postgres database, not the
        // database they act on.
        const AliasDefinition server = postgresServer(QStringLiteral("postgres"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(server.database);
        db.setUserName(qEnvironmentVariable("TORVEL_PG_USER"));
        if (!db.open()) {
            qFatal("Cannot reach the test PostgreSQL server: %s", qPrintable(db.lastError().text()));
        }
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            qFatal("%s failed: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        }
    }
    // The inner block has already destroyed the QSqlDatabase and QSqlQuery handles; removing a
    // connection that still has handles would leave it in use.
    QSqlDatabase::removeDatabase(name);
}
} // namespace

QString TestDatabase::backend()
{
    const QString value = qEnvironmentVariable("TORVEL_TEST_BACKEND", QStringLiteral("sqlite"));
    // Anything but exactly "postgres", including an unset variable, means SQLite.
    return value == QLatin1String("postgres") ? value : QStringLiteral("sqlite");
}

TestDatabase::TestDatabase(Content content)
{
    if (backend() == QLatin1String("postgres")) {
        // The name is the prefix plus a random 64-bit number in hex, e.g. 255 gives
        // torvel_test_ff, so two test databases on one server are unlikely to share a name.
        m_pgDatabase = QStringLiteral("torvel_test_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
        runOnServer(QStringLiteral("CREATE DATABASE %1").arg(m_pgDatabase));
        m_definition = postgresServer(m_pgDatabase);
    } else {
        m_definition.name = QStringLiteral("DocumentSQL");
        m_definition.driver = QStringLiteral("QSQLITE");
        m_definition.database = m_dir.filePath(QStringLiteral("Document.db"));
    }
    m_connection = openConnection(QStringLiteral("ProductionDM"));
    // Empty gives a bare database; Schema and Demo both create the schema, and Demo then loads
    // demo data on top of it.
    if (content != Content::Empty) {
        DatabaseSetup::createSchema(*m_connection);
    }
    if (content == Content::Demo) {
        DatabaseSetup::loadDemoData(*m_connection);
    }
}

TestDatabase::~TestDatabase()
{
    // The first connection closes before the drop, and WITH (FORCE) also ends any other sessions
    // still on the database.
    m_connection.reset();
    if (!m_pgDatabase.isEmpty()) {
        runOnServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
    }
}

bool TestDatabase::isPostgres() const { return !m_pgDatabase.isEmpty(); }

Connection::Parameters TestDatabase::parameters() const
{
    Connection::Parameters params;
    params.userName = isPostgres() ? qEnvironmentVariable("TORVEL_PG_USER") : QStringLiteral("torvel");
    params.password = QString();
    return params;
}

std::unique_ptr<Connection> TestDatabase::openConnection(const QString& role) const
{
    auto connection = std::make_unique<Connection>(role);
    connection->openDefinition(m_definition, parameters(), Connection::OpenMode::Create);
    return connection;
}

void TestDatabase::writeWorkstationFiles(const QString& programFilesDir) const
{
    QDir(programFilesDir).mkpath(QStringLiteral("Torvel"));
    const QString folder = QDir(programFilesDir).filePath(QStringLiteral("Torvel"));
    AliasFile(QDir(folder).filePath(QStringLiteral("aliases.ini"))).writeAlias(m_definition);
    LocalSettings settings;
    settings.sqlUser = parameters().userName;
    settings.language = QStringLiteral("English");
    LocalSettingsFile::write(QDir(folder).filePath(QStringLiteral("LocalSettings.DB")), settings,
                             ProgramPaths::localTablePassword());
}

} // namespace torvel::test
