#pragma once

#include "ScriptRun.h"

#include "dataset/AliasFile.h"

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
    // table is seen).
    QueryToolRun(WizardTool tool, QString driver, const MessageTable& messages);

    ScriptRun run(const QStringList& script) override;

    // The tool's arguments with {script} and {log} put in; a placeholder
    // inside a longer argument is replaced there.
    static QStringList arguments(const QString& line, const QString& scriptPath, const QString& logPath);

private:
    WizardTool m_tool;
    QString m_driver;
    const MessageTable& m_messages;
};

} // namespace torvel
