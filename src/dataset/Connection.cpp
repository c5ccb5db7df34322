/*
 * Opens and tracks database connections named by alias, with nested transactions on top of them.
 * open() runs the before-connect handlers, reads the alias and calls openDefinition, which sets up
 * a uniquely named Qt connection and applies per-driver session settings. failure() turns driver
 * errors into lock, lost-server or plain DatabaseErrors and remembers a lost server until the next
 * open. Transaction counts nesting depth on its Connection: only the outermost begins and commits,
 * while any rollback ends the whole server transaction. Statements that failed inside an open
 * transaction are kept in a process-wide map guarded by a mutex and are freed when that
 * transaction ends or the connection closes.
 */
#include "Connection.h"

#include "DatabaseError.h"
#include "FailedStatements.h"
#include "ProgramPaths.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>

#include <map>

namespace torvel {

namespace {
// The shared atomic counter gives two instances with the same role distinct Qt names, for example
// "ProductionDM#0" and "ProductionDM#1", so neither replaces the other in QSqlDatabase's registry.
QString uniqueConnectionName(const QString& databaseName)
{
    static QAtomicInt counter;
    return QStringLiteral("%1#%2").arg(databaseName).arg(counter.fetchAndAddRelaxed(1));
}

// Failed statements of each connection's open transaction; a connection has
// an entry exactly while its outermost transaction is open.
using Statements = std::vector<std::unique_ptr<QSqlQuery>>;
// Guards openTransactions, which holds entries for every connection in the process, whichever
// thread owns it.
QMutex openTransactionsMutex;
// Keyed by the connection's address, so the entry must be removed before the connection dies;
// close(), called by the destructor, does this.
std::map<const Connection*, Statements> openTransactions;

// A lock not granted in time: PostgreSQL's lock_not_available, SQLite's busy
// or locked (primary result codes, also inside an extended one).
bool isLockRefusal(const QSqlError& error, bool sqlite)
{
    const QString code = error.nativeErrorCode();
    if (!sqlite) {
        return code == QLatin1String("55P03");
    }
    bool numeric = false;
    // The mask keeps the low byte, so an extended SQLite code reduces to its primary code before
    // the comparison; text that is not a number never counts as a lock refusal.
    const int result = code.toInt(&numeric) & 0xff;
    return numeric && (result == 5 || result == 6);
}

void transactionStarted(const Connection& connection)
{
    const QMutexLocker lock(&openTransactionsMutex);
    // Creates the entry, or empties an old one, so that keepUntilTransactionEnds starts keeping
    // statements from this point on.
    openTransactions[&connection].clear();
}

// Called once the server has ended the transaction (or before the connection
// closes), so the statements can be freed; they go outside the lock.
void releaseFailedStatements(const Connection& connection, bool transactionOver)
{
    // Declared before the lock so that it is destroyed after the mutex is unlocked, which frees
    // the statements outside the lock.
    Statements released;
    const QMutexLocker lock(&openTransactionsMutex);
    const auto it = openTransactions.find(&connection);
    if (it == openTransactions.end()) {
        return;
    }
    released.swap(it->second);
    // For an inner transaction the entry stays, though emptied, so later failures in the
    // still-open outer transaction are kept too.
    if (transactionOver) {
        openTransactions.erase(it);
    }
}
} // namespace

// Until an alias is opened the dialect is SQLite's, so dialect() never dereferences null.
Connection::Connection(QString databaseName, QString aliasName, QString aliasesFile)
    : m_databaseName(std::move(databaseName)),
      m_aliasName(std::move(aliasName)),
      m_aliasesFile(std::move(aliasesFile)),
      m_connectionName(uniqueConnectionName(m_databaseName)),
      m_dialect(&SqlDialect::of(QStringLiteral("QSQLITE"))),
      m_thread(QThread::currentThread())
{
}

Connection::~Connection() { close(); }

void FailedStatements::keepUntilTransactionEnds(Connection& connection, std::unique_ptr<QSqlQuery> statement)
{
    const QMutexLocker lock(&openTransactionsMutex);
    const auto it = openTransactions.find(&connection);
    // When no transaction is open the statement is not stored and is destroyed as this call
    // returns.
    if (it != openTransactions.end()) {
        it->second.push_back(std::move(statement));
    }
}

void Connection::addBeforeConnect(BeforeConnect handler) { m_beforeConnect.push_back(std::move(handler)); }

void Connection::open()
{
    // A second open() on a live connection does nothing; it does not reread the alias or rerun the
    // handlers.
    if (isOpen()) {
        return;
    }
    Parameters parameters;
    for (const auto& handler : m_beforeConnect) {
        handler(parameters);
    }
    // An empty aliases path means the program-wide aliases file.
    const AliasFile aliases(m_aliasesFile.isEmpty() ? ProgramPaths::aliasesFile() : m_aliasesFile);
    openDefinition(aliases.alias(m_aliasName), parameters);
}

void Connection::openDefinition(const AliasDefinition& definition, const Parameters& parameters, OpenMode mode)
{
    // Reopening starts from a clean state: any old Qt connection is removed, and depth, rollback
    // flag and lost reason are reset, so a reconnect never inherits a half-finished transaction.
    close();
    m_parameters = parameters;
    m_definition = definition;
    m_openMode = mode;
    m_lostReason.clear();
    m_transactionDepth = 0;
    m_transactionRolledBack = false;
    m_dialect = &SqlDialect::of(definition.driver);
    if (!QSqlDatabase::isDriverAvailable(definition.driver)) {
        throw DatabaseError(QStringLiteral("The database driver '%1' is not installed.").arg(definition.driver));
    }
    const bool sqlite = definition.driver == QLatin1String("QSQLITE");
    // Only Existing refuses a missing file; with Create the ATTACH below makes SQLite create it.
    if (sqlite && mode == OpenMode::Existing && !QFileInfo::exists(definition.database)) {
        throw DatabaseError(QStringLiteral("The database file '%1' does not exist.").arg(definition.database));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(definition.driver, m_connectionName);
    if (sqlite) {
        // The main database is in memory and the real file is attached as schema dbo, so names
        // qualified with "dbo." reach the file.
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(LockWaitMilliseconds));
    } else {
        db.setDatabaseName(definition.database);
        db.setHostName(definition.host);
        if (definition.port > 0) {
            db.setPort(definition.port);
        }
        db.setUserName(parameters.userName);
        db.setPassword(parameters.password);
        db.setConnectOptions(definition.options);
    }
    if (!db.open()) {
        const QSqlError error = db.lastError();
        // The local handle is released before removeDatabase, so Qt does not see the connection as
        // still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DatabaseError::fromSql(QStringLiteral("Cannot connect to the database '%1'.").arg(definition.database),
                                     error);
    }
    // Any failure in the session setup closes the half-opened connection before the error is
    // rethrown, so isOpen() stays false.
    try {
        if (sqlite) {
            QSqlQuery attach(db);
            attach.prepare(QStringLiteral("ATTACH DATABASE ? AS dbo"));
            attach.addBindValue(definition.database);
            if (!attach.exec()) {
                throw DatabaseError::fromSql(
                    QStringLiteral("Cannot open the database file '%1'.").arg(definition.database), attach.lastError());
            }
            execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(LockWaitMilliseconds));
            execute(QStringLiteral("PRAGMA dbo.journal_mode = WAL"));
        } else if (definition.driver == QLatin1String("QPSQL")) {
            execute(QStringLiteral("SET datestyle TO ISO"));
            // A row another workstation holds makes a statement wait a few
            // seconds at most, never freeze the window for as long as the lock lasts.
            execute(QStringLiteral("SET lock_timeout = %1").arg(LockWaitMilliseconds));
            QSqlQuery name(db);
            // The name is bound as a value, not spliced into the SQL, so a workstation user name
            // holding quotes cannot break the statement.
            name.prepare(QStringLiteral("SELECT set_config('application_name', ?, false)"));
            name.addBindValue(applicationName());
            if (!name.exec()) {
                throw failure(QStringLiteral("The database refused a statement."), name.lastError(),
                              QStringLiteral("SELECT set_config('application_name', ?, false)"));
            }
        }
    } catch (...) {
        close();
        throw;
    }
}

void Connection::execute(const QString& statement)
{
    QSqlQuery query(database());
    if (!query.exec(statement)) {
        throw failure(QStringLiteral("The database refused a statement."), query.lastError(), statement);
    }
}

void Connection::close()
{
    releaseFailedStatements(*this, true);
    // Nothing to do if the connection was never added or was already closed; the failed statements
    // are released either way.
    if (!QSqlDatabase::contains(m_connectionName)) {
        return;
    }
    {
        // The scope makes the handle die before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

void Connection::reconnect()
{
    // reconnect() needs the definition of an earlier successful openDefinition call, whether it
    // came through open() or directly.
    if (!m_definition) {
        throw DatabaseError(QStringLiteral("The connection %1 was never opened.").arg(m_databaseName));
    }
    // Copies are taken because openDefinition assigns over m_definition and m_parameters.
    const AliasDefinition definition = *m_definition;
    const Parameters parameters = m_parameters;
    openDefinition(definition, parameters, m_openMode);
    // The after-reconnect steps run only when the reopen succeeded; a throwing openDefinition
    // skips them.
    for (const auto& step : m_afterReconnect) {
        step();
    }
}

void Connection::addAfterReconnect(std::function<void()> step) { m_afterReconnect.push_back(std::move(step)); }

QString Connection::applicationName() const
{
    const QString user = m_parameters.workstationUser.isEmpty() ? m_parameters.userName : m_parameters.workstationUser;
    // The server keeps 63 bytes of it.
    QString name = QStringLiteral("Torvel %1@%2").arg(user, QSysInfo::machineHostName());
    // The name is shortened one character at a time until its UTF-8 form fits, so a 70-byte ASCII
    // name loses 7 characters.
    while (name.toUtf8().size() > 63) {
        name.chop(1);
    }
    return name;
}

DatabaseError Connection::failure(const QString& message, const QSqlError& error, const QString& statement)
{
    DatabaseError plain = DatabaseError::fromSql(message, error, statement);
    // A lock refusal is reported as such for every driver, before any check of whether the server
    // is still reachable.
    if (isLockRefusal(error, !m_definition || m_definition->driver == QLatin1String("QSQLITE"))) {
        return DatabaseError::locked(plain.serverMessage(), statement);
    }
    if (!m_definition || m_definition->driver == QLatin1String("QSQLITE")) {
        return plain;   // a file, not a server: nothing to lose
    }
    if (m_lostReason.isEmpty()) {
        // Ask the server something trivial: an answer, even an error with a
        // state of its own (an aborted transaction), means it is there.
        QSqlQuery probe(database());
        if (probe.exec(QStringLiteral("SELECT 1"))) {
            return plain;
        }
        const QString state = probe.lastError().nativeErrorCode();
        // A failed probe with a state outside the classes starting "08" or "57P" means the server
        // answered, so the original error stands as plain.
        const bool serverAnswered = !state.isEmpty() && !state.startsWith(QLatin1String("08"))
                                    && !state.startsWith(QLatin1String("57P"));
        if (serverAnswered) {
            return plain;
        }
        // The reason comes from the original error, then from the probe's error, then a fixed
        // text, so it is never empty from here on.
        m_lostReason = plain.serverMessage();
        if (m_lostReason.isEmpty()) {
            m_lostReason = DatabaseError::fromSql(QString(), probe.lastError()).serverMessage();
        }
        if (m_lostReason.isEmpty()) {
            m_lostReason = QStringLiteral("the server does not answer.");
        }
    }
    // With m_lostReason already set no probe is sent, so every later failure is reported as a lost
    // connection with the same reason.
    return DatabaseError::lostConnection(m_lostReason, statement);
}

QSqlDatabase Connection::database() const
{
    // The thread check comes first, so use from a foreign thread throws even when the connection
    // is open.
    if (QThread::currentThread() != m_thread) {
        throw DatabaseError(QStringLiteral("The connection %1 belongs to another thread and cannot be used from this one.")
                                .arg(m_databaseName));
    }
    if (!QSqlDatabase::contains(m_connectionName)) {
        throw DatabaseError(QStringLiteral("The connection %1 is not open.").arg(m_databaseName));
    }
    return QSqlDatabase::database(m_connectionName, false);
}

const SqlDialect& Connection::dialect() const { return *m_dialect; }

Transaction::Transaction(Connection& connection, Mode mode) : m_connection(connection)
{
    // Only the outermost transaction sends BEGIN; inner ones join it by raising the depth.
    if (m_connection.m_transactionDepth == 0) {
        m_connection.execute(m_connection.dialect().beginTransaction(mode == Mode::Immediate));
        m_connection.m_transactionRolledBack = false;
        // The failed-statement entry is created only after BEGIN succeeded; if BEGIN throws, the
        // depth stays unchanged.
        transactionStarted(m_connection);
    }
    ++m_connection.m_transactionDepth;
}

Transaction::~Transaction()
{
    // After a commit the destructor does nothing.
    if (m_done) {
        return;
    }
    --m_connection.m_transactionDepth;
    // An earlier rollback already ended the server transaction, so no second ROLLBACK is sent;
    // only the kept statements are handled.
    if (m_connection.m_transactionRolledBack) {
        releaseFailedStatements(m_connection, m_connection.m_transactionDepth == 0);
        return;
    }
    // An inner rollback ends the server transaction for all levels, so the flag tells the
    // enclosing transactions that their commit must fail; at depth 0 the flag is left false.
    m_connection.m_transactionRolledBack = m_connection.m_transactionDepth > 0;
    try {
        QSqlQuery rollback(m_connection.database());
        // The result is ignored, and database() throwing on a closed or foreign-thread connection
        // is caught, so the destructor never throws.
        rollback.exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The connection is gone; nothing is left to roll back.
    }
    // The kept statements are freed after the ROLLBACK, and the map entry is dropped only when the
    // outermost transaction ends.
    releaseFailedStatements(m_connection, m_connection.m_transactionDepth == 0);
}

void Transaction::commit()
{
    // Throwing here leaves m_done false, so the destructor still lowers the depth and releases the
    // kept statements.
    if (m_connection.m_transactionRolledBack) {
        throw DatabaseError(QStringLiteral("The changes were rolled back because a step of them failed."));
    }
    // An inner commit only lowers the depth; the server sees COMMIT only at the outermost level.
    // If COMMIT throws, the depth is not lowered here and the destructor rolls back.
    if (m_connection.m_transactionDepth == 1) {
        m_connection.execute(QStringLiteral("COMMIT"));
        releaseFailedStatements(m_connection, true);
    }
    --m_connection.m_transactionDepth;
    m_done = true;
}

} // namespace torvel
