/*
 * Runs a repair script through an external query tool. It writes the lines to a temporary .sql
 * file, starts the tool with arguments naming that file and a temporary log, waits without taking
 * user input, and returns the tool's merged output followed by the log. For PostgreSQL the
 * environment passes the alias's host and port. Every failure comes back as a message in the
 * ScriptRun, and only a normal exit with code 0 sets succeeded.
 */
#include "QueryToolRun.h"

#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>

namespace torvel {

namespace {
// Thirty seconds for the tool to start, five to die after a kill.
constexpr int StartTimeoutMs = 30000;
constexpr int KillTimeoutMs = 5000;

QString temporaryTemplate(const char* suffix)
{
    // QTemporaryFile replaces the XXXXXX with unique characters, and the suffix stays after them.
    return QDir::temp().filePath(QStringLiteral("torvel-wizard-XXXXXX") + QLatin1String(suffix));
}

// Waits for the tool without freezing the windows; clicks and keys wait
// until it ended, so nothing starts a second run meanwhile.
bool waitForEnd(QProcess& process, int timeoutMs)
{
    // A tool that has already ended needs no loop.
    if (process.state() == QProcess::NotRunning) {
        return true;
    }
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(timeoutMs);
    // Checked again after connecting, since the tool may have ended before finished was connected
    // and would never quit the loop.
    if (process.state() != QProcess::NotRunning) {
        // Repaints and timers go on; the timer ends the wait when the tool runs too long.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return process.state() == QProcess::NotRunning;
}

QString joined(const QString& first, const QString& second)
{
    // With one side empty, the other comes back unchanged; otherwise a newline goes between them
    // unless the first already ends with one, so "ok" and "log" give "ok\nlog".
    if (first.isEmpty() || second.isEmpty()) {
        return first + second;
    }
    return first.endsWith(QLatin1Char('\n')) ? first + second : first + QLatin1Char('\n') + second;
}
} // namespace

QueryToolRun::QueryToolRun(WizardTool tool, AliasDefinition alias, const MessageTable& messages)
    : m_tool(std::move(tool)), m_alias(std::move(alias)), m_messages(messages)
{
}

namespace {
// The environment variables by which a driver's usual tool is told the
// server; what the alias leaves empty is left to the tool's defaults.
struct ServerVariables {
    const char* driver;
    const char* host;
    const char* port;
};
constexpr ServerVariables ServerVariablesByDriver[] = {
    {"QPSQL", "PGHOST", "PGPORT"},
};
} // namespace

QProcessEnvironment QueryToolRun::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only QPSQL has an entry; every other driver gets the system environment unchanged.
    for (const ServerVariables& variables : ServerVariablesByDriver) {
        if (m_alias.driver != QLatin1String(variables.driver)) {
            continue;
        }
        if (!m_alias.host.isEmpty()) {
            environment.insert(QString::fromLatin1(variables.host), m_alias.host);
        }
        // A port of zero or less leaves the tool's own default.
        if (m_alias.port > 0) {
            environment.insert(QString::fromLatin1(variables.port), QString::number(m_alias.port));
        }
    }
    return environment;
}

QStringList QueryToolRun::arguments(const QString& line, const QString& scriptPath, const QString& logPath)
{
    // Splitting honours quotes, and the placeholders are replaced inside each argument afterwards,
    // so "--file={script}" works and a path with spaces stays one argument.
    QStringList arguments = QProcess::splitCommand(line);
    for (QString& argument : arguments) {
        argument.replace(QLatin1String("{script}"), scriptPath);
        argument.replace(QLatin1String("{log}"), logPath);
    }
    return arguments;
}

ScriptRun QueryToolRun::run(const QStringList& script)
{
    ScriptRun result;
    // No tool is configured for this driver.
    if (m_tool.program.isEmpty()) {
        result.message = m_messages.text(msg::StrWizardNoTool).arg(m_alias.driver);
        return result;
    }
    // Created readable by this user only; removed when the run is over.
    QTemporaryFile scriptFile(temporaryTemplate(".sql"));
    QTemporaryFile logFile(temporaryTemplate(".log"));
    if (!scriptFile.open() || !logFile.open()) {
        // Names the file that failed to open: the log when the script opened, the script
        // otherwise.
        const QString reason = scriptFile.isOpen() ? logFile.errorString() : scriptFile.errorString();
        result.message = m_messages.text(msg::StrWizardScriptNotWritten).arg(reason);
        return result;
    }
    // UTF-8, with a newline after the last line too.
    const QByteArray text = script.join(QLatin1Char('\n')).toUtf8() + '\n';
    if (scriptFile.write(text) != text.size() || !scriptFile.flush()) {
        result.message = m_messages.text(msg::StrWizardScriptNotWritten).arg(scriptFile.errorString());
        return result;
    }
    // Closed so the tool can open them; the files stay until the QTemporaryFile objects go out of
    // scope.
    scriptFile.close();
    logFile.close();

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A tool that reads standard input gets end of file at once instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessEnvironment(environment());
    process.start(m_tool.program, arguments(m_tool.arguments, scriptFile.fileName(), logFile.fileName()));
    if (!process.waitForStarted(StartTimeoutMs)) {
        result.message = m_messages.text(msg::StrWizardToolNotStarted).arg(m_tool.program, process.errorString());
        return result;
    }
    // The tool's limit is given in seconds, e.g. 60 becomes 60000 ms.
    const bool ended = waitForEnd(process, m_tool.timeoutSeconds * 1000);
    if (!ended) {
        process.kill();
        // The output is still collected after a kill, so the user sees how far the tool got.
        process.waitForFinished(KillTimeoutMs);
    }
    QFile log(logFile.fileName());
    // The log is reopened by name because its temporary file was closed; an unreadable log counts
    // as empty.
    const QString logText = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    // The tool's output is decoded in the local 8-bit encoding, the log as UTF-8.
    result.output = joined(QString::fromLocal8Bit(process.readAll()), logText);
    if (!ended) {
        result.message = m_messages.text(msg::StrWizardToolTimedOut)
                             .arg(m_tool.program, QString::number(m_tool.timeoutSeconds));
        return result;
    }
    // A crash is reported before the exit code, which carries no meaning after a crash.
    if (process.exitStatus() == QProcess::CrashExit) {
        result.message = m_messages.text(msg::StrWizardToolCrashed).arg(m_tool.program);
        return result;
    }
    // A non-zero exit gives no message; the output carries the tool's reason.
    result.exitCode = process.exitCode();
    result.succeeded = process.exitCode() == 0;
    return result;
}

} // namespace torvel
