#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace torvel {

// What one run of a repair script did, as the wizard shows it below the script.
struct ScriptRun {
    bool skipped = false;          // nothing to run (an empty script)
    bool succeeded = false;        // ran to its end and reported no failure
    std::optional<int> exitCode;   // the query tool's, when a tool ran
    QString output;                // the tool's output and log
    QString message;               // what went wrong or was done, in the program's words
};

// Runs a repair script against the alias's backend: through the server's
// query tool, or (SQLite) by creating the database file itself.
class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;
    virtual ScriptRun run(const QStringList& script) = 0;
};

} // namespace torvel
