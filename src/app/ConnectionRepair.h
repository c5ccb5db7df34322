#pragma once

#include "ScriptRun.h"

#include "dataset/AliasFile.h"
#include "dataset/Connection.h"

#include <memory>
#include <optional>

namespace torvel {

class MessageTable;

// What the connection wizard works with: its own connection ConnectionDB on
// the alias DocumentSQL, the two repair scripts for the alias's backend and
// the way to run them. ConnectionDB takes the server login from the first
// LocalSettings.DB it can read: the program-files folder, the working folder,
// then <program-files>/Velmar; with none it keeps the default login "torvel"
// without a password.
class ConnectionRepair {
public:
    enum class Step { Login, Attach };

    // messages: the wizard's table, kept by reference (translated later).
    explicit ConnectionRepair(const MessageTable& messages, QString aliasesFile = {});
    ~ConnectionRepair();
    ConnectionRepair(const ConnectionRepair&) = delete;
    ConnectionRepair& operator=(const ConnectionRepair&) = delete;

    // Connects ConnectionDB (again); false with connectionError() when it cannot.
    bool connect();
    bool isConnected() const;
    const QString& connectionError() const { return m_connectionError; }
    // The interface language of the settings row found ("English" without one).
    const QString& language() const { return m_language; }

    // The step's script for the alias's backend (empty when there is none).
    QStringList script(Step step) const;
    // Runs the given lines as the step's script; the user may have edited them.
    ScriptRun run(Step step, const QStringList& script);

private:
    void readSettings(Connection::Parameters& parameters);

    const MessageTable& m_messages;
    Connection m_connection;
    std::optional<AliasDefinition> m_alias;
    QString m_aliasError;
    std::unique_ptr<ScriptRunner> m_runner;
    QString m_connectionError;
    QString m_language = QStringLiteral("English");
};

} // namespace torvel
