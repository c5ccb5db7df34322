/*
 * Builds the wizard's own connection on the DocumentSQL alias and picks a script runner for the
 * alias's driver: QSQLITE goes to SqliteSchemaRun, every other driver to QueryToolRun with the
 * alias file's wizard tool for that driver. A hook fills the connection's user name and password
 * from the first settings file that can be read, and notes its language. When the alias cannot be
 * read, the constructor stops with no runner and keeps the error text, which run() then reports.
 */
#include "ConnectionRepair.h"

#include "QueryToolRun.h"
#include "RepairScripts.h"
#include "SqliteSchemaRun.h"

#include "dataset/DatabaseError.h"
#include "dataset/LocalSettingsFile.h"
#include "dataset/ProgramPaths.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"

namespace torvel {

namespace {
const QString aliasName = QStringLiteral("DocumentSQL");
} // namespace

ConnectionRepair::ConnectionRepair(const MessageTable& messages, QString aliasesFile)
    : m_messages(messages),
      m_connection(QStringLiteral("ConnectionDB"), aliasName,
                   aliasesFile.isEmpty() ? ProgramPaths::aliasesFile() : aliasesFile)
{
    // The hook is added before the alias lookup, so the login is still read when the alias turns
    // out to be missing.
    m_connection.addBeforeConnect([this](Connection::Parameters& parameters) { readSettings(parameters); });
    // Reads the same file the connection was given: an empty aliasesFile means the program's
    // default aliases file.
    const AliasFile aliases(aliasesFile.isEmpty() ? ProgramPaths::aliasesFile() : aliasesFile);
    try {
        m_alias = aliases.alias(aliasName);
    } catch (const DatabaseError& error) {
        // Returning here leaves m_alias empty and m_runner null, so script() gives an empty list
        // and run() shows this text.
        m_aliasError = error.userText();
        return;
    }
    if (m_alias->driver == QLatin1String("QSQLITE")) {
        m_runner = std::make_unique<SqliteSchemaRun>(m_alias->database, m_messages);
    } else {
        m_runner = std::make_unique<QueryToolRun>(aliases.wizardTool(m_alias->driver), *m_alias, m_messages);
    }
}

ConnectionRepair::~ConnectionRepair() = default;

void ConnectionRepair::readSettings(Connection::Parameters& parameters)
{
    const QString password = ProgramPaths::localTablePassword();
    for (const QString& path : {ProgramPaths::settingsFile(), ProgramPaths::workingFolderSettings(),
                                ProgramPaths::wizardSettingsFile()}) {
        try {
            // The first file that reads wins, even with an empty user name. A file that throws is
            // passed over. When all three fail, the parameters and the "English" default stay as
            // they were.
            const LocalSettings settings = LocalSettingsFile::read(path, password);
            parameters.userName = settings.sqlUser;
            parameters.password = settings.sqlPassword;
            m_language = settings.language;
            return;
        } catch (const DatabaseError&) {
            // The next place; the connection itself will say whether the login works.
        }
    }
}

bool ConnectionRepair::connect()
{
    try {
        // Closing first makes a second connect() a fresh try, so a script run in between is taken
        // into account.
        m_connection.close();
        m_connection.open();
        m_connectionError.clear();
        return true;
    } catch (const DatabaseError& error) {
        m_connectionError = error.userText();
        return false;
    }
}

bool ConnectionRepair::isConnected() const { return m_connection.isOpen(); }

QStringList ConnectionRepair::script(Step step) const
{
    if (!m_alias) {
        return {};
    }
    // Any step other than Login gets the attach script.
    return step == Step::Login ? RepairScripts::loginScript(*m_alias) : RepairScripts::attachScript(*m_alias);
}

ScriptRun ConnectionRepair::run(Step /*step*/, const QStringList& script)
{
    ScriptRun result;
    if (!m_runner) {
        result.message = m_messages.text(msg::StrWizardNoRepair).arg(m_aliasError);
        return result;
    }
    // Lines that join to whitespace only, e.g. {"", "  "}, count as a skipped success, and the
    // runner is never started.
    if (script.join(QString()).trimmed().isEmpty()) {
        result.skipped = true;   // SQLite has no logins; an emptied script runs nothing
        result.succeeded = true;
        return result;
    }
    return m_runner->run(script);
}

} // namespace torvel
