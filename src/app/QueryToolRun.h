#pragma once

#include "ScriptRun.h"

#include "dataset/AliasFile.h"

#include <QProcessEnvironment>

namespace torvel {

class MessageTable;

// Runs a script through a database server's command-line query tool. The
// script and the tool's log are private temporary files that go when the run
// ends; the tool gets an argument list (no shell), its standard input is
// empty, and the run is waited for up to the tool's time limit while the
// windows keep painting.
class QueryToolRun : public ScriptRunner {
public:
    // messages: the wizard's table (looked up at each run, so a translated
    // table is seen). The tool reaches the alias's server: psql through
    // PGHOST and PGPORT (a tool of another driver names its server in its
    // arguments).
    QueryToolRun(WizardTool tool, AliasDefinition alias, const MessageTable& messages);

    ScriptRun run(const QStringList& script) override;

    // The tool's arguments with {script} and {log} put in; a placeholder
    // inside a longer argument is replaced there.
    static QStringList arguments(const QString& line, const QString& scriptPath, const QString& logPath);

private:
    QProcessEnvironment environment() const;

    WizardTool m_tool;
    AliasDefinition m_alias;
    const MessageTable& m_messages;
};

} // namespace torvel
