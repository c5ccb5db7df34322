/*
 * Runs the setup binary as a child process on the backend chosen by TestDatabase: SQLite by
 * default, or a fresh PostgreSQL database built by backendArguments. After a run, the tests
 * compare every entry below the target folder with an expected list and read row counts back. They
 * read these counts the way the workstation opens its data: from the settings file and
 * aliases.ini, through execute and countRows. Failure cases check the exit code, the stderr text,
 * and that no file, folder or server table is left. The last test drops the parts search index and
 * checks that the search-index command rebuilds it.
 */
#include "support/TestDatabase.h"

#include "dataset/AliasFile.h"
#include "dataset/Connection.h"
#include "dataset/DatabaseError.h"
#include "dataset/LocalSettingsFile.h"
#include "dataset/ProgramPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace torvel;

// The torvel-setup program as a user runs it: on the backend under test it
// writes the workstation files and a working demo database, refuses to
// overwrite without --force, and leaves nothing behind when it fails.
class tst_TorvelSetup : public QObject {
    Q_OBJECT

private slots:
    void helpExplainsTheUsage();
    void demoSetsUpAWorkstation();
    void existingDatabaseNeedsForce();
    void badArguments_data();
    void badArguments();
    void unusableFolder_data();
    void unusableFolder();
    void unreachableServerLeavesNothing();
    void refusedLoadLeavesNothing();
    void searchIndexIsAddedToAnOlderDatabase();

private:
    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
    };
    static Result run(const QStringList& arguments);
    // The driver arguments for the backend under test (a fresh server database).
    QStringList backendArguments();
    static QStringList filesBelow(const QString& dir);
    static qint64 countRows(const QString& dir, const QString& table);
    // Runs statements (adapted to the backend) on the workstation's database
    // the way the program opens it: through the aliases file and the login of
    // the settings table. The first value of each, or the error text.
    static QStringList execute(const QString& dir, const QStringList& statements);

    std::unique_ptr<test::TestDatabase> m_server;
};

// PGPASSWORD carries the server password, so it never appears among the arguments. On a timeout
// the child is killed and reaped, and exitCode stays -1.
tst_TorvelSetup::Result tst_TorvelSetup::run(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSWORD", "demo-secret");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TORVEL_SETUP_BINARY), arguments);
    Result result;
    if (!process.waitForFinished(300000)) {
        qWarning() << "torvel-setup did not finish" << process.errorString();
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// Each PostgreSQL call replaces m_server with a new empty database, so each test that calls it
// gets its own server database. On SQLite it returns an empty list, which tests also use to tell
// the backends apart.
QStringList tst_TorvelSetup::backendArguments()
{
    if (test::TestDatabase::backend() != QLatin1String("postgres")) {
        return {};
    }
    m_server = std::make_unique<test::TestDatabase>(test::TestDatabase::Content::Empty);
    const AliasDefinition& server = m_server->definition();
    return {"--driver", "QPSQL", "--host", server.host, "--port", QString::number(server.port), "--database",
            server.database, "--user", qEnvironmentVariable("TORVEL_PG_USER")};
}

QStringList tst_TorvelSetup::filesBelow(const QString& dir)
{
    QStringList files;
    // Hidden entries count too, so a leftover dot file or journal is caught. Folders are listed as
    // entries as well. Sorted relative paths such as "Torvel" and "Torvel/Reports/..." let one
    // QCOMPARE check the whole tree.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(dir).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

// The rows of a table of the workstation's database, or -1.
qint64 tst_TorvelSetup::countRows(const QString& dir, const QString& table)
{
    bool ok = false;
    // When the statement fails, execute returns the error text as the only element. That text does
    // not parse as a number, so ok stays false and -1 comes back.
    const qint64 rows = execute(dir, {QStringLiteral("SELECT COUNT(*) FROM dbo.%1").arg(table)}).value(0).toLongLong(&ok);
    return ok ? rows : -1;
}

QStringList tst_TorvelSetup::execute(const QString& dir, const QStringList& statements)
{
    const QString folder = QDir(dir).filePath("Torvel");
    // This is the login the setup stored in the settings table, read with the program's local
    // table password.
    const LocalSettings settings =
        LocalSettingsFile::read(QDir(folder).filePath("LocalSettings.DB"), ProgramPaths::localTablePassword());
    Connection connection("Check", "DocumentSQL", QDir(folder).filePath("aliases.ini"));
    // The lambda holds settings by reference, and settings outlives the connection within this
    // function.
    connection.addBeforeConnect([&settings](Connection::Parameters& parameters) {
        parameters.userName = settings.sqlUser;
        parameters.password = settings.sqlPassword;
    });
    connection.open();
    QStringList firstValues;
    for (const QString& statement : statements) {
        QSqlQuery query(connection.database());
        // Execution stops at the first failure and returns only its error text. A list shorter
        // than the statements therefore means an error, unless only one statement was given.
        if (!query.exec(connection.dialect().adapt(statement))) {
            return {query.lastError().text()};
        }
        firstValues << (query.next() ? query.value(0).toString() : QString());
    }
    return firstValues;
}

void tst_TorvelSetup::helpExplainsTheUsage()
{
    const Result result = run({"--help"});
    QCOMPARE(result.exitCode, 0);
    // The usage must show the demo command's options and name PGPASSWORD as the way to give the
    // password.
    QVERIFY(result.out.contains("torvel-setup demo --dir DIR [--scale N] [--force]"));
    QVERIFY(result.out.contains("PGPASSWORD"));
}

void tst_TorvelSetup::demoSetsUpAWorkstation()
{
    QTemporaryDir dir;
    const QStringList backend = backendArguments();
    const Result result = run(QStringList{"demo", "--dir", dir.path()} + backend);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));

    const bool postgres = !backend.isEmpty();
    QStringList expected{"Torvel", "Torvel/LocalSettings.DB", "Torvel/aliases.ini", "Torvel/calendar.html",
                         "Torvel/tasks.html"};
    // Document.db exists only with SQLite, because on PostgreSQL the data lives on the server.
    if (!postgres) {
        expected << "Torvel/Document.db";
    }
    // The report layouts shipped beside the program are installed for the workstation.
    const QDir shipped(QFileInfo(QStringLiteral(TORVEL_SETUP_BINARY)).dir().filePath(QStringLiteral("Reports")));
    const QStringList layouts = shipped.entryList({QStringLiteral("*.xml")}, QDir::Files);
    QVERIFY2(!layouts.isEmpty(), "the build ships report layouts beside torvel-setup");
    expected << "Torvel/Reports";
    for (const QString& layout : layouts) {
        expected << "Torvel/Reports/" + layout;
    }
    expected.sort();
    // An exact match also proves that no temporary or journal file is left below the folder.
    QCOMPARE(filesBelow(dir.path()), expected);  // no temporary or journal files left

    const QString folder = QDir(dir.path()).filePath("Torvel");
    try {
        const LocalSettings settings =
            LocalSettingsFile::read(QDir(folder).filePath("LocalSettings.DB"), ProgramPaths::localTablePassword());
        QCOMPARE(settings.language, QStringLiteral("English"));
        // On SQLite the login is "torvel" with no password. On PostgreSQL it is the user given and
        // the password taken from PGPASSWORD.
        QCOMPARE(settings.sqlUser, postgres ? qEnvironmentVariable("TORVEL_PG_USER") : QStringLiteral("torvel"));
        QCOMPARE(settings.sqlPassword, postgres ? QStringLiteral("demo-secret") : QString());

        const AliasFile aliases(QDir(folder).filePath("aliases.ini"));
        const AliasDefinition alias = aliases.alias("DocumentSQL");
        QCOMPARE(alias.driver, postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"));
        QCOMPARE(alias.database, postgres ? m_server->definition().database : QDir(folder).filePath("Document.db"));
        // systemFolder with an empty argument must resolve to the workstation's Torvel folder.
        QCOMPARE(aliases.systemFolder(QString()), folder);

        // The demo data without --scale holds 300 feedback rows and 5 users.
        QCOMPARE(countRows(dir.path(), "ProductionLaborFeedback"), qint64(300));
        QCOMPARE(countRows(dir.path(), "[User]"), qint64(5));
    } catch (const DatabaseError& error) {
        QFAIL(qPrintable(error.userText()));
    }
    // The password must not be echoed on either stream.
    QVERIFY(!result.out.contains("demo-secret"));
    QVERIFY(!result.err.contains("demo-secret"));
}

void tst_TorvelSetup::existingDatabaseNeedsForce()
{
    QTemporaryDir dir;
    const QStringList arguments = QStringList{"demo", "--dir", dir.path()} + backendArguments();
    Result result = run(arguments);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // A change made after the first setup shows whether the database was replaced.
    try {
        const QString folder = QDir(dir.path()).filePath("Torvel");
        const LocalSettings settings =
            LocalSettingsFile::read(QDir(folder).filePath("LocalSettings.DB"), ProgramPaths::localTablePassword());
        Connection connection("Mark", "DocumentSQL", QDir(folder).filePath("aliases.ini"));
        connection.addBeforeConnect([&settings](Connection::Parameters& p) { p.userName = settings.sqlUser; });
        connection.open();
        // The marker row tells the two outcomes apart: a database kept holds 7 departments, and a
        // replaced one holds the demo's 6.
        connection.execute("INSERT INTO dbo.Department (DepartmentNo, DepartmentName) VALUES ('MARK', 'Marker')");
    } catch (const DatabaseError& error) {
        QFAIL(qPrintable(error.userText()));
    }

    result = run(arguments);
    // Exit code 3 means an existing database was refused. The count of 7 proves the marker
    // survived.
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains("--force"), qPrintable(result.err));
    QCOMPARE(countRows(dir.path(), "Department"), qint64(7));

    result = run(arguments + QStringList{"--force"});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // With --force the database is reloaded: the marker is gone, and 50 work orders prove the demo
    // data is back.
    QCOMPARE(countRows(dir.path(), "Department"), qint64(6));
    QCOMPARE(countRows(dir.path(), "ProductionWorkOrder"), qint64(50));
}

void tst_TorvelSetup::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // @DIR becomes a "workstation" subfolder that does not exist yet, so any folder the run
    // creates shows up in filesBelow.
    QTest::newRow("no command") << QStringList{"--dir", "@DIR"} << "No command";
    QTest::newRow("unknown command") << QStringList{"install", "--dir", "@DIR"} << "Unknown command 'install'";
    QTest::newRow("missing folder") << QStringList{"demo"} << "--dir is required";
    QTest::newRow("scale zero") << QStringList{"demo", "--dir", "@DIR", "--scale", "0"} << "--scale must be";
    QTest::newRow("scale not a number") << QStringList{"demo", "--dir", "@DIR", "--scale", "ten"} << "--scale must be";
    // A password given as an option is refused; it may come only from PGPASSWORD.
    QTest::newRow("password on the command line") << QStringList{"demo", "--dir", "@DIR", "--password", "x"} << "password";
    QTest::newRow("unknown driver") << QStringList{"demo", "--dir", "@DIR", "--driver", "QORACLE"} << "Unknown driver";
    QTest::newRow("server option for SQLite") << QStringList{"demo", "--dir", "@DIR", "--host", "db1"} << "only used with --driver QPSQL";
    QTest::newRow("server without database") << QStringList{"demo", "--dir", "@DIR", "--driver", "QPSQL", "--user", "u"} << "--database and --user";
    QTest::newRow("search index with a server option")
        << QStringList{"search-index", "--dir", "@DIR", "--database", "d"} << "not used with 'search-index'";
    QTest::newRow("search index without a workstation") << QStringList{"search-index", "--dir", "@DIR"}
                                                        << "is not a workstation folder";
    // 70000 is above the largest TCP port, 65535.
    QTest::newRow("port out of range") << QStringList{"demo", "--dir", "@DIR", "--driver", "QPSQL", "--database", "d", "--user", "u", "--port", "70000"} << "--port must be";
}

void tst_TorvelSetup::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath("workstation");
    arguments.replaceInStrings("@DIR", target);
    const Result result = run(arguments);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    // Refused arguments must create nothing, not even the target folder.
    QCOMPARE(filesBelow(dir.path()), QStringList{});
}

void tst_TorvelSetup::unusableFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("below a regular file") << "file";
    QTest::newRow("read-only folder") << "readonly";
}

void tst_TorvelSetup::unusableFolder()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString target;
    if (kind == "file") {
        QFile file(QDir(dir.path()).filePath("plain.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a folder");
        file.close();
        // The target lies below a regular file, so its folders can never be created.
        target = QDir(file.fileName()).filePath("sub");
    } else {
        // The superuser ignores folder permissions, so the read-only case would not fail for root.
        if (::geteuid() == 0) {
            QSKIP("folder permissions do not bind the superuser");
        }
        target = QDir(dir.path()).filePath("locked");
        QVERIFY(QDir().mkpath(QDir(target).filePath("Torvel")));
        // The Torvel folder may be read and entered but not written, so staging files inside it
        // fails.
        QVERIFY(QFile::setPermissions(QDir(target).filePath("Torvel"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // This snapshot includes the folders made above, and the failed run must leave the tree
    // exactly as it was.
    const QStringList before = filesBelow(dir.path());
    const Result result = run(QStringList{"demo", "--dir", target} + backendArguments());
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QDir(target).filePath("Torvel")), qPrintable(result.err));
    QCOMPARE(filesBelow(dir.path()), before);
    if (kind != "file") {
        // Write permission is restored so QTemporaryDir can delete the folder.
        QFile::setPermissions(QDir(target).filePath("Torvel"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (m_server) {
        // Nothing was loaded into the server either.
        try {
            Connection connection("Check");
            connection.openDefinition(m_server->definition(), m_server->parameters());
            QSqlQuery query(connection.database());
            // No table in the dbo schema proves the server database stayed empty.
            QVERIFY(query.exec("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'dbo'") && query.next());
            QCOMPARE(query.value(0).toInt(), 0);
        } catch (const DatabaseError& error) {
            QFAIL(qPrintable(error.userText()));
        }
    }
}

void tst_TorvelSetup::unreachableServerLeavesNothing()
{
    if (test::TestDatabase::backend() != QLatin1String("postgres")) {
        QSKIP("a server is reached only on PostgreSQL");
    }
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath("workstation");
    // With libpq, a host that is a path names the folder of a Unix socket. An empty temporary
    // folder guarantees nothing answers there.
    QTemporaryDir noServer;  // a socket folder where no server listens
    const Result result = run({"demo", "--dir", target, "--driver", "QPSQL", "--host", noServer.path(), "--port",
                               "5999", "--database", "nowhere", "--user", "nobody"});
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains("Cannot connect"), qPrintable(result.err));
    QCOMPARE(filesBelow(dir.path()), QStringList{});
}

void tst_TorvelSetup::refusedLoadLeavesNothing()
{
    if (test::TestDatabase::backend() != QLatin1String("postgres")) {
        QSKIP("server rights exist only on PostgreSQL");
    }
    // A login that may connect but not create the schema: the load fails
    // after the workstation files were staged.
    const QStringList server = backendArguments();
    // The process ID keeps the role name unique per test run.
    const QString role = QStringLiteral("torvel_noschema_%1").arg(QCoreApplication::applicationPid());
    Connection admin("Admin");
    TORVEL_VERIFY_SQL(admin.openDefinition(m_server->definition(), m_server->parameters()));
    TORVEL_VERIFY_SQL(admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)));
    QStringList arguments = QStringList{"demo"} + server;
    // Only the value after --user changes, so the new role connects to the same server database.
    arguments[arguments.indexOf("--user") + 1] = role;
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath("workstation");
    const Result result = run(arguments + QStringList{"--dir", target});
    // The role is dropped before the checks, so a failed comparison does not leave it behind.
    TORVEL_VERIFY_SQL(admin.execute(QStringLiteral("DROP ROLE %1").arg(role)));
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains("cannot be loaded") && result.err.contains("permission denied"), qPrintable(result.err));
    QCOMPARE(filesBelow(dir.path()), QStringList{});
}

// A database made before the parts' search index: the command adds it, fills
// it from the parts, and from then on the index follows writes to the parts.
void tst_TorvelSetup::searchIndexIsAddedToAnOlderDatabase()
{
    QTemporaryDir dir;
    const QStringList backend = backendArguments();
    const bool postgres = !backend.isEmpty();
    const Result demo = run(QStringList{"demo", "--dir", dir.path()} + backend);
    QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
    // Each backend's search index is removed: two trigram indexes on PostgreSQL, or the search
    // table and its three triggers on SQLite.
    const QStringList withoutIndex = postgres
        ? QStringList{"DROP INDEX dbo.IX_Inventory_StockCode_Trigram", "DROP INDEX dbo.IX_Inventory_InventoryName_Trigram"}
        : QStringList{"DROP TRIGGER dbo.InventorySearchInsert", "DROP TRIGGER dbo.InventorySearchDelete",
                      "DROP TRIGGER dbo.InventorySearchUpdate", "DROP TABLE dbo.InventorySearch"};
    // With two or four statements, a result of equal length means every drop succeeded.
    QCOMPARE(execute(dir.path(), withoutIndex).size(), withoutIndex.size());

    // The second round runs on an index that already exists and must report the same coverage.
    for (int round = 0; round < 2; ++round) {   // a second run fills the index anew
        const Result result = run({"search-index", "--dir", dir.path()});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        // The reported count must equal the rows in Inventory. For example, 120 parts give "covers
        // 120 parts".
        QVERIFY2(result.out.contains(QStringLiteral("covers %1 parts").arg(countRows(dir.path(), "Inventory"))),
                 qPrintable(result.out));
    }
    const QString parts = QString::number(countRows(dir.path(), "Inventory"));
    if (postgres) {
        // PostgreSQL folds unquoted names to lower case, so the table is listed as 'inventory'.
        // Both trigram indexes must be back.
        QCOMPARE(execute(dir.path(), {"SELECT COUNT(*) FROM pg_indexes WHERE schemaname = 'dbo' "
                                      "AND tablename = 'inventory' AND indexdef LIKE '%gin_trgm_ops%'"}),
                 QStringList{"2"});
    } else {
        // parts is read before the insert, so the index must hold every old part. The INSERT gives
        // an empty value, and matching "rocket" must find the new row through the triggers,
        // proving the index follows writes.
        QCOMPARE(execute(dir.path(), {"SELECT COUNT(*) FROM dbo.InventorySearch",
                                      "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) "
                                      "VALUES ('NEW-1', 'Sprocket wheel', 'PCS')",
                                      "SELECT StockCode FROM dbo.InventorySearch WHERE InventorySearch MATCH '\"rocket\"'"}),
                 (QStringList{parts, QString(), "NEW-1"}));
    }
}

QTEST_MAIN(tst_TorvelSetup)
#include "tst_TorvelSetup.moc"
