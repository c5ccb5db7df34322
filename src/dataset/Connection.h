#pragma once

#include "AliasFile.h"
#include "Event.h"
#include "SqlDialect.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSqlError;
class QThread;
#include <vector>

namespace torvel {

class DatabaseError;

// A connection on a named alias. The login and password are set by the
// before-connect handlers just before connecting (the workstation's
// LocalSettings.DB provides them), never asked from the user.
//
// A connection belongs to the thread that created it (the Qt drivers are not
// thread-safe): used from another thread it throws DatabaseError.
class Connection {
public:
    struct Parameters {
        QString userName = QStringLiteral("torvel");  // "USER NAME"
        QString password;                            // "Password"
        // The person signed in at this workstation, for the server's list of
        // sessions; the login above stands in while nobody has signed in.
        QString workstationUser;
    };
    // How long a statement waits for a row or the database file another
    // workstation holds before it gives up with "locked by another user".
    static constexpr int LockWaitMilliseconds = 3000;
    using BeforeConnect = std::function<void(Parameters&)>;

    // databaseName is the role name (ProductionDM, MDM, ConnectionDB); it is
    // also the Qt connection name, made unique per instance.
    Connection(QString databaseName, QString aliasName = QStringLiteral("DocumentSQL"),
               QString aliasesFile = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void addBeforeConnect(BeforeConnect handler);
    // Runs the before-connect handlers, then connects. Throws DatabaseError.
    // For SQLite the database file is attached as schema dbo to an in-memory
    // main database.
    void open();
    void close();
    bool isOpen() const;

    QSqlDatabase database() const;
    const SqlDialect& dialect() const;
    const QString& databaseName() const { return m_databaseName; }
    const Parameters& parameters() const { return m_parameters; }

    // Whether a SQLite database file that does not exist yet may be created.
    // The program never creates its database: a missing file is an error.
    enum class OpenMode { Existing, Create };
    // Opens directly on a definition (tools and tests; no aliases file).
    void openDefinition(const AliasDefinition& definition, const Parameters& parameters,
                        OpenMode mode = OpenMode::Existing);
    // Runs one statement without result rows (DDL, PRAGMA). Throws DatabaseError.
    void execute(const QString& statement);

    // Connects again with the settings of the last open, after the server was
    // lost. Cursors and queries stay valid: they prepare their statements
    // anew, and what they hold (rows, a pending edit) is kept. Throws
    // DatabaseError when the server is still out of reach.
    void reconnect();
    // Steps run after every reconnect (cursors that lost their rows read them again).
    void addAfterReconnect(std::function<void()> step);
    // What the server's list of sessions shows for this connection:
    // "Torvel <user>@<workstation>".
    QString applicationName() const;
    bool inTransaction() const { return m_transactionDepth > 0; }
    // A step of the open transaction failed and rolled the whole back; its
    // outermost commit will fail.
    bool transactionFailed() const { return m_transactionDepth > 0 && m_transactionRolledBack; }
    // The error for a statement that failed on this connection. When the
    // server cannot be reached it says so, with the server's reason, every
    // time until the connection is opened again.
    DatabaseError failure(const QString& message, const QSqlError& error, const QString& statement);

private:
    QString m_databaseName;
    QString m_aliasName;
    QString m_aliasesFile;
    QString m_connectionName;
    Parameters m_parameters;
    std::optional<AliasDefinition> m_definition;   // of the last open
    OpenMode m_openMode = OpenMode::Existing;
    QString m_lostReason;   // why the server was lost, until the next open
    const QThread* m_thread;
    std::vector<BeforeConnect> m_beforeConnect;
    std::vector<std::function<void()>> m_afterReconnect;
    const SqlDialect* m_dialect;
    // Transactions nest: only the outermost one talks to the server.
    friend class Transaction;
    int m_transactionDepth = 0;
    bool m_transactionRolledBack = false;
};

// Begins a transaction on construction; rolls back on scope exit unless
// commit() was called. Never throws from its destructor. Transactions nest:
// an inner one joins the outer one, and an inner rollback rolls back the
// whole, so the outer commit then fails.
class Transaction {
public:
    // Immediate takes the write lock at once (SQLite BEGIN IMMEDIATE), so two
    // connections that read then write cannot deadlock each other.
    enum class Mode { Deferred, Immediate };
    explicit Transaction(Connection& connection, Mode mode = Mode::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();  // throws DatabaseError

private:
    Connection& m_connection;
    bool m_done = false;
};

} // namespace torvel
