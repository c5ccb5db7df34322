/*
 * Tests ConnectionWizard::run and the pieces it relies on. When an alias's database cannot be
 * reached, the wizard first tries a silent repair with the configured query tool. If that fails,
 * it shows TDBConnectionForm, where Execute runs the login script and then the attach script as
 * edited. Workstation points the program-files environment at a temporary folder, writes the
 * aliases file and local settings there, and configures a fake query tool. That tool records each
 * run in a file, which toolRuns() parses. Most cases need no real server and run only in the
 * SQLite pass. The others check tool settings read from the aliases file, argument splitting and
 * the exact SQL Server scripts.
 */
#include "app/ConnectionWizard.h"
#include "app/QueryToolRun.h"
#include "app/RepairScripts.h"
#include "app/StartUp.h"
#include "app/TDBConnectionForm.h"

#include "access/LoginDatabase.h"
#include "dataset/AliasFile.h"
#include "dataset/LocalSettingsFile.h"
#include "dataset/ProgramPaths.h"
#include "db/DatabaseSetup.h"
#include "db/SchemaScript.h"

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// The dialog title the prompter records when the wizard window opens.
const QString wizardTitle = QStringLiteral("Database Connection Wizard");

// What the fake query tool was given on one run.
struct ToolRun {
    QString scriptPath;
    QString logPath;
    QString scriptMode;
    QString server;   // PGHOST:PGPORT as the tool saw them
    QString script;
};

// A workstation in a temporary program-files folder: its aliases file and
// settings table, and the fake query tool configured for a driver.
class Workstation {
public:
    // Points the program paths at the temporary folder and clears TORVEL_ALIASES, so the code
    // under test sees only the files this object writes.
    Workstation()
    {
        qputenv("TORVEL_PROGRAM_FILES", m_dir.path().toLocal8Bit());
        qunsetenv("TORVEL_ALIASES");
        qunsetenv("PGHOST");   // the tool sees only what the alias names
        qunsetenv("PGPORT");
        QDir(m_dir.path()).mkpath(QStringLiteral("Torvel"));
    }
    // Only TORVEL_PROGRAM_FILES is unset; PGHOST and PGPORT were already cleared in the
    // constructor.
    ~Workstation() { qunsetenv("TORVEL_PROGRAM_FILES"); }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString aliasesFile() const { return ProgramPaths::aliasesFile(); }

    // Writes the alias into the aliases file, then writes the local settings with the SQL user and
    // language, using the password ProgramPaths gives for the local table.
    void write(const AliasDefinition& alias, const QString& sqlUser,
               const QString& language = QStringLiteral("English")) const
    {
        AliasFile(aliasesFile()).writeAlias(alias);
        LocalSettings settings;
        settings.sqlUser = sqlUser;
        settings.language = language;
        LocalSettingsFile::write(ProgramPaths::settingsFile(), settings, ProgramPaths::localTablePassword());
    }

    // Configures the tool for one driver. By default /bin/sh runs the fake tool script with the
    // record file and a mode, and the tests use "succeed", "fail" and "hang". The {script} and
    // {log} placeholders are left for the code under test to fill in.
    void useFakeTool(const QString& driver, const QString& mode, int timeoutSeconds = 30,
                     const QString& program = QStringLiteral("/bin/sh")) const
    {
        WizardTool tool;
        tool.program = program;
        // Both paths are quoted because the argument line is split like a command line and a path
        // may contain blanks.
        tool.arguments = QStringLiteral(R"("%1" --record "%2" --mode %3 -i {script} -o {log})")
                             .arg(QStringLiteral(FAKE_QUERY_TOOL), recordFile(), mode);
        tool.timeoutSeconds = timeoutSeconds;
        AliasFile(aliasesFile()).writeWizardTool(driver, tool);
    }

    QList<ToolRun> toolRuns() const
    {
        QFile file(recordFile());
        // No record file means the tool never ran, so the result is an empty list.
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QList<ToolRun> runs;
        // Each run is a block that starts with "=== run". The block holds "key: value" lines, then
        // "--- script", the script text and "--- end". SkipEmptyParts drops the empty text before
        // the first marker.
        const QStringList blocks = QString::fromUtf8(file.readAll()).split(QStringLiteral("=== run\n"),
                                                                             Qt::SkipEmptyParts);
        for (const QString& block : blocks) {
            ToolRun run;
            // 11 is the length of "--- script\n", so start points at the first character of the
            // script.
            const qsizetype start = block.indexOf(QStringLiteral("--- script\n")) + 11;
            // The length runs up to the "--- end" marker, so the script keeps its trailing
            // newline, as scriptText produces.
            run.script = block.mid(start, block.lastIndexOf(QStringLiteral("--- end")) - start);
            for (const QString& line : block.left(start).split(QLatin1Char('\n'))) {
                // Takes everything after the first ": ", so a value that itself contains ": " is
                // kept whole.
                const QString value = line.section(QStringLiteral(": "), 1);
                if (line.startsWith(QLatin1String("script-path: "))) {
                    run.scriptPath = value;
                } else if (line.startsWith(QLatin1String("log-path: "))) {
                    run.logPath = value;
                } else if (line.startsWith(QLatin1String("script-mode: "))) {
                    run.scriptMode = value;
                } else if (line.startsWith(QLatin1String("server: "))) {
                    run.server = value;
                }
            }
            runs << run;
        }
        return runs;
    }

private:
    // The record file lives in the temporary folder and is removed along with it.
    QString recordFile() const { return m_dir.filePath(QStringLiteral("tool-runs.txt")); }
    QTemporaryDir m_dir;
};

// A server alias no connection can reach: nothing listens on port 1.
AliasDefinition unreachable(const QString& driver)
{
    AliasDefinition alias;
    alias.name = QStringLiteral("DocumentSQL");
    alias.driver = driver;
    alias.database = QStringLiteral("Document");
    alias.host = QStringLiteral("127.0.0.1");
    alias.port = 1;
    return alias;
}

// Joins lines the way the tool receives a script: {"a", "b"} becomes "a\nb\n".
QString scriptText(const QStringList& lines) { return lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

// Cases on a SQLite file, or on no database of the test run at all, run once.
#define RUN_IN_SQLITE_PASS_ONLY()                                         \
    do {                                                                  \
        if (TestDatabase::backend() != QLatin1String("sqlite")) {         \
            QSKIP("SQLite or no database at all: runs in the sqlite pass");\
        }                                                                 \
    } while (false)

// Lower-cased and sorted, so the comparison with tablesOf ignores the case and order each backend
// reports.
QStringList schemaTables(const QString& driver)
{
    QStringList names = SchemaScript::forDriver(driver).tableNames();
    for (QString& name : names) {
        name = name.toLower();
    }
    names.sort();
    return names;
}

QStringList tablesOf(const AliasDefinition& alias, const Connection::Parameters& parameters)
{
    // Uses a separate connection of its own to read the repaired database's table list.
    Connection connection(QStringLiteral("Check"));
    connection.openDefinition(alias, parameters);
    QStringList names = DatabaseSetup::existingTables(connection);
    for (QString& name : names) {
        name = name.toLower();
    }
    names.sort();
    return names;
}
} // namespace

class ConnectionWizardTest : public QObject {
    Q_OBJECT
private slots:
    void firstAttemptConnectsWithoutRepair();
    void silentRepairCreatesTheMissingDatabase();
    void failedRepairShowsTheWizardAndExecuteRunsLoginThenEditedAttach_data();
    void failedRepairShowsTheWizardAndExecuteRunsLoginThenEditedAttach();
    void toolProblemsAreShownInTheWizard_data();
    void toolProblemsAreShownInTheWizard();
    void sqliteFileThatIsNoDatabaseIsNeverReplaced();
    void missingAliasIsShownInsteadOfARepair();
    void loginWindowConnectsAfterTheRepair();
    void loginWindowReportsTheErrorWhenTheRepairFails();
    void wizardTextsFollowTheLanguage();
    void toolSettingsComeFromTheAliasFile_data();
    void toolSettingsComeFromTheAliasFile();
    void toolArgumentsAreAListWithThePlaceholdersFilled();
    void sqlServerScriptsAttachFromEveryKnownFolderThenCreateTheLogin();
};

// A database that can be reached: no script runs, no window shows.
void ConnectionWizardTest::firstAttemptConnectsWithoutRepair()
{
    ScriptedPrompter prompter;
    TestDatabase db;
    Workstation workstation;
    // The settings name the test database's user, and its alias can be reached.
    workstation.write(db.definition(), db.parameters().userName);
    // A tool is configured, so any repair attempt would be recorded; zero runs proves none
    // happened.
    workstation.useFakeTool(db.definition().driver, QStringLiteral("succeed"));

    QVERIFY(ConnectionWizard::run(nullptr, workstation.aliasesFile()));
    QCOMPARE(prompter.dialogs, QStringList{});
    QCOMPARE(workstation.toolRuns().size(), 0);
}

// The real repair of each backend, run silently: a missing SQLite file is
// created with the schema (and nothing else is left in its folder); a missing
// PostgreSQL database is created on the server by psql and loaded.
void ConnectionWizardTest::silentRepairCreatesTheMissingDatabase()
{
    ScriptedPrompter prompter;
    Workstation workstation;
    AliasDefinition alias;
    alias.name = QStringLiteral("DocumentSQL");
    Connection::Parameters parameters;
    QTemporaryDir dataFolder;
    QString pgDatabase;
    if (TestDatabase::backend() == QLatin1String("postgres")) {
        // A random hexadecimal name keeps runs apart. psql connects to the "postgres" maintenance
        // database so it can create the new one.
        pgDatabase = QStringLiteral("torvel_wizard_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        alias.driver = QStringLiteral("QPSQL");
        alias.database = pgDatabase;
        alias.host = qEnvironmentVariable("TORVEL_PG_HOST");
        alias.port = qEnvironmentVariableIntValue("TORVEL_PG_PORT");
        parameters.userName = qEnvironmentVariable("TORVEL_PG_USER");
        WizardTool psql;
        psql.program = QStringLiteral("psql");
        psql.arguments = QStringLiteral(R"(-X -q -h "%1" -p %2 -U "%3" -d postgres -f {script} -o {log})")
                             .arg(alias.host, QString::number(alias.port), parameters.userName);
        workstation.write(alias, parameters.userName);
        AliasFile(workstation.aliasesFile()).writeWizardTool(alias.driver, psql);
    } else {
        alias.driver = QStringLiteral("QSQLITE");
        // The file does not exist yet; the empty temporary folder lets the test see exactly what
        // the repair leaves there.
        alias.database = dataFolder.filePath(QStringLiteral("Document.db"));
        workstation.write(alias, QStringLiteral("torvel"));
    }

    const bool repaired = ConnectionWizard::run(nullptr, workstation.aliasesFile());
    QStringList tables;
    if (repaired) {
        if (alias.driver == QLatin1String("QSQLITE")) {
            // Hidden files are listed too, so that any leftover script, log or journal file makes
            // the comparison fail.
            QCOMPARE(QDir(dataFolder.path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("Document.db")});
            // Open to whoever a file made the ordinary way is open to, not private.
            QFile ordinary(dataFolder.filePath(QStringLiteral("ordinary")));
            QVERIFY(ordinary.open(QIODevice::WriteOnly));
            QCOMPARE(QFileInfo(alias.database).permissions(), ordinary.permissions());
        }
        TORVEL_VERIFY_SQL(tables = tablesOf(alias, parameters));
    }
    // The cleanup runs before the checks, because a failing QVERIFY or QCOMPARE returns from the
    // test and would otherwise leave the database on the server.
    if (!pgDatabase.isEmpty()) {
        Connection server(QStringLiteral("Cleanup"));
        AliasDefinition maintenance = alias;
        maintenance.database = QStringLiteral("postgres");
        TORVEL_VERIFY_SQL(server.openDefinition(maintenance, parameters));
        TORVEL_VERIFY_SQL(server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase)));
    }
    QVERIFY(repaired);
    QCOMPARE(prompter.dialogs, QStringList{});
    QCOMPARE(tables, schemaTables(alias.driver));
}

void ConnectionWizardTest::failedRepairShowsTheWizardAndExecuteRunsLoginThenEditedAttach_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("toolSays");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("SQL Server, tool fails") << "QODBC" << "fail" << "Login failed for user 'torvel'." << 1;
    QTest::newRow("PostgreSQL, tool fails") << "QPSQL" << "fail" << "Login failed for user 'torvel'." << 1;
    // The tool exits with 0, yet the server still cannot be reached, so the wizard shows anyway.
    QTest::newRow("PostgreSQL, tool succeeds but the server stays away")
        << "QPSQL" << "succeed" << "Commands completed successfully." << 0;
}

// The silent attach run did not help: the wizard shows the driver's attach
// script and what the silent run printed; "Execute" runs the login script,
// then the attach script as the user edited it, each from a private file
// that is gone afterwards.
void ConnectionWizardTest::failedRepairShowsTheWizardAndExecuteRunsLoginThenEditedAttach()
{
    QFETCH(QString, driver);
    QFETCH(QString, mode);
    QFETCH(QString, toolSays);
    QFETCH(int, exitCode);
    RUN_IN_SQLITE_PASS_ONLY();

    ScriptedPrompter prompter;
    Workstation workstation;
    const AliasDefinition alias = unreachable(driver);
    workstation.write(alias, QStringLiteral("torvel"));
    workstation.useFakeTool(driver, mode);
    const QStringList attach = RepairScripts::attachScript(alias);
    const QStringList login = RepairScripts::loginScript(alias);
    QVERIFY(!attach.isEmpty());
    QVERIFY(!login.isEmpty());

    QString shownScript;
    QString outputBeforeExecute;
    QString outputAfterExecute;
    int runsBeforeExecute = -1;
    // Stands in for the modal run. It records the script, the output and the number of runs so
    // far, appends a line to the script, clicks Execute, records the new output and closes the
    // form.
    prompter.onExec = [&](QDialog& dialog) {
        auto& form = dynamic_cast<TDBConnectionForm&>(dialog);
        form.show();
        shownScript = form.scriptMemo()->toPlainText();
        outputBeforeExecute = form.outputMemo()->toPlainText();
        runsBeforeExecute = int(workstation.toolRuns().size());
        // Moving to the end and pressing Return puts the typed text on a new line, which gives
        // attach plus one line at the comparison below.
        form.scriptMemo()->moveCursor(QTextCursor::End);
        QTest::keyClick(form.scriptMemo(), Qt::Key_Return);
        QTest::keyClicks(form.scriptMemo(), QStringLiteral("-- fixed by hand"));
        QTest::mouseClick(form.executeButton(), Qt::LeftButton);
        outputAfterExecute = form.outputMemo()->toPlainText();
        QTest::mouseClick(form.closeButton(), Qt::LeftButton);
        return form.result();
    };

    // Even after Execute, run returns false, because the alias's server still cannot be reached.
    QVERIFY(!ConnectionWizard::run(nullptr, workstation.aliasesFile()));

    QCOMPARE(prompter.dialogs, QStringList{wizardTitle});
    QCOMPARE(shownScript, attach.join(QLatin1Char('\n')));
    QCOMPARE(runsBeforeExecute, 1);
    QVERIFY2(outputBeforeExecute.contains(toolSays), qPrintable(outputBeforeExecute));
    QVERIFY2(outputBeforeExecute.contains(QStringLiteral("Exit code: %1").arg(exitCode)), qPrintable(outputBeforeExecute));
    QVERIFY2(outputBeforeExecute.contains(QStringLiteral("The database cannot be reached")),
             qPrintable(outputBeforeExecute));
    QVERIFY2(outputAfterExecute.contains(QStringLiteral("--- Login script ---")), qPrintable(outputAfterExecute));
    QVERIFY2(outputAfterExecute.contains(QStringLiteral("fake tool read")), qPrintable(outputAfterExecute));

    const QList<ToolRun> runs = workstation.toolRuns();
    // Three runs in order: the silent attach, then the login script, then the edited attach.
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs[0].script, scriptText(attach));
    QCOMPARE(runs[1].script, scriptText(login));
    QCOMPARE(runs[2].script, scriptText(attach + QStringList{QStringLiteral("-- fixed by hand")}));
    // psql reaches the alias's server, not the local default.
    const QString server = driver == u"QPSQL" ? QStringLiteral("127.0.0.1:1") : QStringLiteral(":");
    for (const ToolRun& run : runs) {
        QCOMPARE(run.server, server);
        // Each script file was written with mode 600, readable and writable by its owner only.
        QCOMPARE(run.scriptMode, QStringLiteral("600"));
        QVERIFY2(run.scriptPath.startsWith(QDir::tempPath()), qPrintable(run.scriptPath));
        // After every run, both the script file and the log file are gone.
        QVERIFY(!QFile::exists(run.scriptPath));
        QVERIFY(!QFile::exists(run.logPath));
    }
    // The silent run and the login run each get a script file of their own.
    QVERIFY(runs[0].scriptPath != runs[1].scriptPath);
}

void ConnectionWizardTest::toolProblemsAreShownInTheWizard_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tool missing") << "/nonexistent/sqlcmd" << "succeed" << 30
                                  << "The query tool '/nonexistent/sqlcmd' cannot be started:";
    // The fake tool never ends, and the one-second timeout stops it.
    QTest::newRow("tool never ends") << "/bin/sh" << "hang" << 1
                                     << "The query tool '/bin/sh' did not finish within 1 seconds and was stopped.";
}

// A tool that cannot be started or does not end says so in the wizard, for
// the silent run and again for "Execute".
void ConnectionWizardTest::toolProblemsAreShownInTheWizard()
{
    QFETCH(QString, program);
    QFETCH(QString, mode);
    QFETCH(int, timeout);
    QFETCH(QString, shown);
    RUN_IN_SQLITE_PASS_ONLY();

    ScriptedPrompter prompter;
    Workstation workstation;
    workstation.write(unreachable(QStringLiteral("QODBC")), QStringLiteral("torvel"));
    workstation.useFakeTool(QStringLiteral("QODBC"), mode, timeout, program);
    QString outputBeforeExecute;
    QString outputAfterExecute;
    prompter.onExec = [&](QDialog& dialog) {
        auto& form = dynamic_cast<TDBConnectionForm&>(dialog);
        outputBeforeExecute = form.outputMemo()->toPlainText();
        QTest::mouseClick(form.executeButton(), Qt::LeftButton);
        outputAfterExecute = form.outputMemo()->toPlainText();
        // Returning Accepted does not make run succeed; only reaching the database would.
        return int(QDialog::Accepted);
    };

    QVERIFY(!ConnectionWizard::run(nullptr, workstation.aliasesFile()));
    QCOMPARE(prompter.dialogs, QStringList{wizardTitle});
    QVERIFY2(outputBeforeExecute.contains(shown), qPrintable(outputBeforeExecute));
    // Exactly two occurrences after Execute show that the output was replaced rather than appended
    // to, since the silent run's line is not among them.
    QCOMPARE(outputAfterExecute.count(shown), 2);   // the login run and the attach run
}

// A file at the alias's path that is not a database: the wizard shows, and
// neither the silent run nor "Execute" writes over the file.
void ConnectionWizardTest::sqliteFileThatIsNoDatabaseIsNeverReplaced()
{
    RUN_IN_SQLITE_PASS_ONLY();
    ScriptedPrompter prompter;
    Workstation workstation;
    AliasDefinition alias;
    alias.name = QStringLiteral("DocumentSQL");
    alias.driver = QStringLiteral("QSQLITE");
    alias.database = workstation.path(QStringLiteral("Document.db"));
    workstation.write(alias, QStringLiteral("torvel"));
    // Content that is not a database, which the wizard must leave byte for byte as it is.
    const QByteArray content("These are somebody's notes, not a database.\n");
    {
        QFile file(alias.database);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString output;
    prompter.onExec = [&](QDialog& dialog) {
        auto& form = dynamic_cast<TDBConnectionForm&>(dialog);
        QTest::mouseClick(form.executeButton(), Qt::LeftButton);
        output = form.outputMemo()->toPlainText();
        return int(QDialog::Accepted);
    };

    QVERIFY(!ConnectionWizard::run(nullptr, workstation.aliasesFile()));
    QCOMPARE(prompter.dialogs, QStringList{wizardTitle});
    QVERIFY2(output.contains(QStringLiteral("exists and is left as it is")), qPrintable(output));
    QFile file(alias.database);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

// Without the alias there is nothing to repair: the wizard says why.
void ConnectionWizardTest::missingAliasIsShownInsteadOfARepair()
{
    RUN_IN_SQLITE_PASS_ONLY();
    ScriptedPrompter prompter;
    // Nothing is written, so no aliases file exists for the wizard to read.
    Workstation workstation;
    QString script;
    QString output;
    prompter.onExec = [&](QDialog& dialog) {
        auto& form = dynamic_cast<TDBConnectionForm&>(dialog);
        script = form.scriptMemo()->toPlainText();
        output = form.outputMemo()->toPlainText();
        return int(QDialog::Accepted);
    };

    QVERIFY(!ConnectionWizard::run(nullptr, workstation.aliasesFile()));
    QCOMPARE(prompter.dialogs, QStringList{wizardTitle});
    // With no alias there is no script, so the script memo stays empty.
    QCOMPARE(script, QString());
    QVERIFY2(output.contains(QStringLiteral("There is no repair for the database alias: The aliases file")),
             qPrintable(output));
}

// The start-up path: the login window's connection fails on a missing SQLite
// file, the wizard creates it silently, and the login window's tables open.
void ConnectionWizardTest::loginWindowConnectsAfterTheRepair()
{
    RUN_IN_SQLITE_PASS_ONLY();
    ScriptedPrompter prompter;
    Workstation workstation;
    QTemporaryDir dataFolder;
    AliasDefinition alias;
    alias.name = QStringLiteral("DocumentSQL");
    alias.driver = QStringLiteral("QSQLITE");
    alias.database = dataFolder.filePath(QStringLiteral("Document.db"));
    workstation.write(alias, QStringLiteral("torvel"));

    LoginDatabase login;
    // The missing file is created silently: no dialog, no error, and the authority table opens.
    QVERIFY(StartUp::openLoginDatabase(login));
    QCOMPARE(prompter.dialogs, QStringList{});
    QCOMPARE(prompter.errors, QStringList{});
    QVERIFY(login.authorityTable().isActive());
}

// When the wizard could not help, the login window tries once more and
// reports its own error.
void ConnectionWizardTest::loginWindowReportsTheErrorWhenTheRepairFails()
{
    RUN_IN_SQLITE_PASS_ONLY();
    ScriptedPrompter prompter;
    Workstation workstation;
    workstation.write(unreachable(QStringLiteral("QPSQL")), QStringLiteral("torvel"));
    workstation.useFakeTool(QStringLiteral("QPSQL"), QStringLiteral("fail"));

    LoginDatabase login;
    // The wizard window shows once, then the login window's own retry fails and reports a single
    // error.
    QVERIFY(!StartUp::openLoginDatabase(login));
    QCOMPARE(prompter.dialogs, QStringList{wizardTitle});
    QCOMPARE(prompter.errors.size(), 1);
    QVERIFY2(prompter.errors[0].contains(QStringLiteral("Cannot connect")), qPrintable(prompter.errors[0]));
}

// The window's texts come from the forms file and its messages from the
// constants file, both in section TDBConnectionForm; what the files lack is
// written back for translating.
void ConnectionWizardTest::wizardTextsFollowTheLanguage()
{
    RUN_IN_SQLITE_PASS_ONLY();
    ScriptedPrompter prompter;
    Workstation workstation;
    // The language name includes the process id, so concurrent runs do not share the files written
    // into the application folder.
    const QString language = QStringLiteral("TestLanguage%1").arg(QCoreApplication::applicationPid());
    workstation.write(unreachable(QStringLiteral("QPSQL")), QStringLiteral("torvel"), language);
    workstation.useFakeTool(QStringLiteral("QPSQL"), QStringLiteral("fail"));
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString constants = programFolder.filePath(QStringLiteral("Production.Constants.") + language);
    const QString forms = programFolder.filePath(QStringLiteral("Production.Forms.") + language);
    const auto writeFile = [](const QString& path, const QByteArray& content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    // Each file holds a single key; the test expects the missing keys to be written back
    // afterwards.
    QVERIFY(writeFile(constants, "[TDBConnectionForm]\nStrWizardExitCode=R\xc3\xbc" "ckgabewert %1\n"));
    QVERIFY(writeFile(forms, "[TDBConnectionForm]\nExecuteButton_Caption=Ausf\xc3\xbc" "hren\n"));
    QString executeCaption;
    QString output;
    prompter.onExec = [&](QDialog& dialog) {
        auto& form = dynamic_cast<TDBConnectionForm&>(dialog);
        executeCaption = form.executeButton()->text();
        output = form.outputMemo()->toPlainText();
        return int(QDialog::Accepted);
    };

    const bool connected = ConnectionWizard::run(nullptr, workstation.aliasesFile());
    const auto readFile = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString constantsAfter = readFile(constants);
    const QString formsAfter = readFile(forms);
    // The files are removed before the checks, so a failing check does not leave them in the
    // application folder.
    QFile::remove(constants);
    QFile::remove(forms);

    QVERIFY(!connected);
    QCOMPARE(executeCaption, QStringLiteral("Ausf\u00fchren"));
    // "fail" mode exits with 1, which fills the %1 in the translated text.
    QVERIFY2(output.contains(QStringLiteral("R\u00fcckgabewert 1")), qPrintable(output));
    QVERIFY2(formsAfter.contains(QStringLiteral("CloseButton_Caption")), qPrintable(formsAfter));
    QVERIFY2(constantsAfter.contains(QStringLiteral("StrWizardToolNotStarted")), qPrintable(constantsAfter));
}

void ConnectionWizardTest::toolSettingsComeFromTheAliasFile_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QByteArray>("wizardSection");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("timeout");
    // With nothing configured for PostgreSQL, the tool is psql with its usual arguments and a
    // 120-second timeout.
    QTest::newRow("PostgreSQL, nothing configured")
        << "QPSQL" << QByteArray() << "psql" << "-X -v ON_ERROR_STOP=1 -d postgres -f {script} -o {log}" << 120;
    // Only the program is set, so the SQL Server arguments and timeout keep their usual values.
    QTest::newRow("SQL Server, only the program")
        << "QODBC" << QByteArray("QODBC.Program=osql\n") << "osql" << R"(-E -S "(local)\msde" -i {script} -o {log})"
        << 120;
    // Keys in [Wizard] are prefixed by the driver name, and a comma inside the value is kept as
    // plain text.
    QTest::newRow("arguments with a comma, unquoted")
        << "QPSQL" << QByteArray("QPSQL.Arguments=-c select 1,2 -f {script}\nQPSQL.Timeout=5\n") << "psql"
        << "-c select 1,2 -f {script}" << 5;
    QTest::newRow("another driver's settings are not taken")
        << "QPSQL" << QByteArray("QODBC.Program=osql\n") << "psql"
        << "-X -v ON_ERROR_STOP=1 -d postgres -f {script} -o {log}" << 120;
    // QSQLITE has no usual tool: program and arguments are empty, while the timeout still defaults
    // to 120.
    QTest::newRow("a driver without a usual tool") << "QSQLITE" << QByteArray() << "" << "" << 120;
}

void ConnectionWizardTest::toolSettingsComeFromTheAliasFile()
{
    QFETCH(QString, driver);
    QFETCH(QByteArray, wizardSection);
    QFETCH(QString, program);
    QFETCH(QString, arguments);
    QFETCH(int, timeout);
    RUN_IN_SQLITE_PASS_ONLY();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aliases.ini"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A minimal aliases file: one alias section naming the driver, followed by the optional
        // [Wizard] section.
        file.write("[DocumentSQL]\nDriver=" + driver.toLatin1() + "\n");
        if (!wizardSection.isEmpty()) {
            file.write("[Wizard]\n" + wizardSection);
        }
    }
    const WizardTool tool = AliasFile(path).wizardTool(driver);
    QCOMPARE(tool.program, program);
    QCOMPARE(tool.arguments, arguments);
    QCOMPARE(tool.timeoutSeconds, timeout);
}

// The argument line is split like a command line, not by a shell: a quoted
// path keeps its blank, shell characters stay plain text, and a placeholder
// inside a longer argument is filled there.
void ConnectionWizardTest::toolArgumentsAreAListWithThePlaceholdersFilled()
{
    RUN_IN_SQLITE_PASS_ONLY();
    // The line contains shell syntax, but nothing is interpreted. The quoted "(local)\msde" loses
    // its quotes, {script} becomes one argument despite its blank, "-o{log}" is filled inside the
    // argument, and ";", "rm", "-rf" and "$HOME" stay literal arguments.
    const QStringList arguments = QueryToolRun::arguments(
        QStringLiteral(R"(-S "(local)\msde" -i {script} "-o{log}" ; rm -rf $HOME)"), QStringLiteral("/tmp/a b.sql"),
        QStringLiteral("/tmp/c.log"));
    QCOMPARE(arguments, (QStringList{QStringLiteral("-S"), QStringLiteral(R"((local)\msde)"), QStringLiteral("-i"),
                                     QStringLiteral("/tmp/a b.sql"), QStringLiteral("-o/tmp/c.log"), QStringLiteral(";"),
                                     QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("$HOME")}));
}

// The SQL Server scripts as installed workstations know them: the thirteen
// data folders in their order, every batch ended by GO on its own line, the
// login and its roles.
void ConnectionWizardTest::sqlServerScriptsAttachFromEveryKnownFolderThenCreateTheLogin()
{
    RUN_IN_SQLITE_PASS_ONLY();
    const AliasDefinition alias = unreachable(QStringLiteral("QODBC"));
    const QStringList attach = RepairScripts::attachScript(alias);
    const QStringList login = RepairScripts::loginScript(alias);

    QStringList folders;
    for (const QString& line : attach) {
        if (line.startsWith(QLatin1String("    @filename1='"))) {
            // Keeps the text between the first pair of quotes, up to "\Microsoft SQL Server",
            // which is the program folder of each attach attempt.
            folders << line.section(QLatin1Char('\''), 1, 1).section(QStringLiteral("\\Microsoft SQL Server"), 0, 0);
        }
    }
    QCOMPARE(folders, (QStringList{"C:\\Program Files", "C:\\Archivos de programa", "C:\\Programlar", "C:\\Programme",
                                   "C:\\Programas", "C:\\Programmi", "C:\\Program", "D:\\Program Files",
                                   "D:\\Archivos de programa", "D:\\Programlar", "D:\\Programme", "E:\\Program Files",
                                   "F:\\Program Files"}));
    QCOMPARE(attach.mid(0, 4),
             (QStringList{"exec sp_attach_db @dbname='Document', ",
                          "    @filename1='C:\\Program Files\\Microsoft SQL Server\\MSSQL$MSDE\\Data\\Document.mdf',",
                          "    @filename2='C:\\Program Files\\Microsoft SQL Server\\MSSQL$MSDE\\Data\\Document_log.LDF'",
                          "GO"}));
    QCOMPARE(attach.mid(52, 2), (QStringList{"USE [document]", "GO"}));
    // The autoclose option follows the END of the login block directly and is followed by its own
    // GO.
    const qsizetype autoclose = attach.indexOf(QStringLiteral("exec sp_dboption N'Document', N'autoclose', N'false'"));
    QVERIFY(autoclose > 0);
    QCOMPARE(attach.value(autoclose - 1), QStringLiteral("END"));   // the login block has no GO of its own here
    QCOMPARE(attach.value(autoclose + 1), QStringLiteral("GO"));
    // Nineteen database options are set on Document.
    QCOMPARE(attach.filter(QStringLiteral("exec sp_dboption N'Document'")).size(), 19);
    // Seven server roles are granted to the torvel login, in this order.
    QCOMPARE(attach.filter(QStringLiteral("exec sp_addsrvrolemember N'torvel', ")).join(QLatin1Char('|')),
             QStringLiteral("exec sp_addsrvrolemember N'torvel', sysadmin|exec sp_addsrvrolemember N'torvel', "
                            "securityadmin|exec sp_addsrvrolemember N'torvel', serveradmin|exec "
                            "sp_addsrvrolemember N'torvel', setupadmin|exec sp_addsrvrolemember N'torvel', "
                            "processadmin|exec sp_addsrvrolemember N'torvel', diskadmin|exec sp_addsrvrolemember "
                            "N'torvel', dbcreator"));
    // The script ends by giving the torvel user access to the database if it does not have it
    // already.
    QCOMPARE(attach.mid(attach.size() - 3),
             (QStringList{"if not exists (select * from dbo.sysusers where name = N'torvel' and uid < 16382)",
                          "\tEXEC sp_grantdbaccess N'torvel', N'torvel'", "GO"}));

    // Nine database roles, taken from between the first pair of quotes on each sp_addrolemember
    // line.
    QStringList roles;
    for (const QString& line : login.filter(QStringLiteral("exec sp_addrolemember"))) {
        roles << line.section(QLatin1Char('\''), 1, 1);
    }
    QCOMPARE(roles, (QStringList{"db_accessadmin", "db_backupoperator", "db_datareader", "db_datawriter", "db_ddladmin",
                                 "db_denydatareader", "db_denydatawriter", "db_owner", "db_securityadmin"}));
    QCOMPARE(login.first(), QStringLiteral("if not exists (select * from master.dbo.syslogins where loginname = N'torvel')"));
    QCOMPARE(login.last(), QStringLiteral("GO"));
    // Each statement a batch of its own: a GO follows every role.
    for (qsizetype i = 0; i < login.size(); ++i) {
        if (login[i].startsWith(QLatin1String("exec sp_addrolemember"))) {
            QCOMPARE(login.value(i + 1), QStringLiteral("GO"));
        }
    }
}

QTEST_MAIN(ConnectionWizardTest)
#include "tst_ConnectionWizard.moc"
