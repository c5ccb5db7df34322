// torvel-cli report as a user runs it on a demo workstation of the backend
// under test: the PDF read back with pdftotext, the layout of the language
// asked for, an unknown ID, and a PDF that appears only when complete.
#include "support/TestDatabase.h"

#include "dataset/Query.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvel;

// Fixture whose tests all share one demo workstation in m_demo, built once by initTestCase. The
// tests read reference values from its database through scalar and run the command through report,
// so the workstation is never rebuilt between tests.
class tst_ReportCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void writesTheRecordAsPdf_data();
    void writesTheRecordAsPdf();
    void layoutOfTheLanguageAskedFor();
    void unknownIdExitsWithOne_data();
    void unknownIdExitsWithOne();
    void unwritableTargetLeavesNothing();

private:
    // exitCode keeps -1 when the child times out or does not exit normally, so a comparison with
    // 0, 1 or 2 fails instead of passing by accident.
    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
    };
    static Result run(const QString& program, const QStringList& arguments);
    Result report(const QStringList& arguments) const;
    static QString pdfText(const QString& path);
    // The first value of a statement on the demo database.
    QVariant scalar(const QString& statement) const;

    QTemporaryDir m_demo;
    std::unique_ptr<test::TestDatabase> m_server;
};

// PGPASSWORD gives the child the server password through the environment, and the offscreen
// platform lets Qt start without a display. Output is decoded in the local 8-bit encoding.
tst_ReportCommand::Result tst_ReportCommand::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSWORD", "demo-secret");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Result result;
    // Waits at most 300000 ms, which is five minutes. On a timeout the child is killed and reaped,
    // and the default Result comes back with exitCode -1 and no output.
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// Every call targets the demo workstation. For example, report({"workorder", "--id", "7"}) runs
// the CLI binary with --dir <demo> report workorder --id 7.
tst_ReportCommand::Result tst_ReportCommand::report(const QStringList& arguments) const
{
    return run(QStringLiteral(TORVEL_CLI_BINARY), QStringList{"--dir", m_demo.path(), "report"} + arguments);
}

QString tst_ReportCommand::pdfText(const QString& path)
{
    // -layout keeps the page's columns, so a caption or value stays whole on one line, and "-"
    // sends the text to stdout. If pdftotext fails, the result is an empty string, so every
    // contains check on it then fails.
    const Result result = run(QStringLiteral("pdftotext"), {"-layout", path, "-"});
    return result.exitCode == 0 ? result.out : QString();
}

QVariant tst_ReportCommand::scalar(const QString& statement) const
{
    // On PostgreSQL the statement runs through the server's own connection, and the dbo schema
    // exists there as written.
    if (m_server) {
        Query query(m_server->connection());
        query.setLines({statement});
        query.open();
        return query.next() ? query.value(0) : QVariant();
    }
    QVariant value;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "demo");
        database.setDatabaseName(QDir(m_demo.path()).filePath("Torvel/Document.db"));
        if (database.open()) {
            QSqlQuery query(database);
            // SQLite has no dbo schema, so the prefix is stripped. For example, "SELECT
            // MIN(RecordID) FROM dbo.ProductionWorkOrder" becomes "SELECT MIN(RecordID) FROM
            // ProductionWorkOrder".
            if (query.exec(QString(statement).remove("dbo.")) && query.next()) {
                value = query.value(0);
            }
        }
    }
    QSqlDatabase::removeDatabase("demo");
    return value;
}

void tst_ReportCommand::initTestCase()
{
    // SQLite is the default, so only the folder is given. Under PostgreSQL a fresh empty server
    // database is created, and its host, port, name and user are added.
    QStringList arguments{"demo", "--dir", m_demo.path()};
    if (test::TestDatabase::backend() == QLatin1String("postgres")) {
        m_server = std::make_unique<test::TestDatabase>(test::TestDatabase::Content::Empty);
        const AliasDefinition& server = m_server->definition();
        arguments << "--driver" << "QPSQL" << "--host" << server.host << "--port" << QString::number(server.port)
                  << "--database" << server.database << "--user" << qEnvironmentVariable("TORVEL_PG_USER");
    }
    const Result setup = run(QStringLiteral(TORVEL_SETUP_BINARY), arguments);
    // A failed setup fails initTestCase, so no test runs on a missing workstation, and the setup's
    // stderr is shown.
    QVERIFY2(setup.exitCode == 0, qPrintable(setup.err));
}

void tst_ReportCommand::cleanupTestCase()
{
    m_server.reset();
}

void tst_ReportCommand::writesTheRecordAsPdf_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("idQuery");
    QTest::addColumn<QStringList>("valueQueries"); // each value must be in the PDF's text
    QTest::addColumn<QString>("caption");
    // Each value statement uses @ID, which the test replaces with the record ID that idQuery
    // found.
    QTest::newRow("work order")
        << "workorder" << "SELECT MIN(RecordID) FROM dbo.ProductionWorkOrder WHERE StockCode IS NOT NULL"
        << QStringList{"SELECT StockCode FROM dbo.ProductionWorkOrder WHERE RecordID = @ID",
                       "SELECT i.InventoryName FROM dbo.ProductionWorkOrder w JOIN dbo.Inventory i "
                       "ON i.StockCode = w.StockCode WHERE w.RecordID = @ID",
                       "SELECT MIN(OperationCode) FROM dbo.ProductionWorkOrderRouting WHERE WorkOrderID = @ID"}
        << "PRODUCTION WORK ORDER";
    QTest::newRow("feedback")
        << "feedback" << "SELECT MIN(RecordID) FROM dbo.ProductionLaborFeedback WHERE StockCode IS NOT NULL"
        << QStringList{"SELECT ReceiptNo FROM dbo.ProductionLaborFeedback WHERE RecordID = @ID",
                       "SELECT StockCode FROM dbo.ProductionLaborFeedback WHERE RecordID = @ID"}
        << "MANUFACTURING FEEDBACK";
}

void tst_ReportCommand::writesTheRecordAsPdf()
{
    QFETCH(QString, kind);
    QFETCH(QString, idQuery);
    QFETCH(QStringList, valueQueries);
    QFETCH(QString, caption);
    // The ID comes from the demo data itself. An empty result would mean the demo holds no record
    // that the row's query accepts.
    const QString id = scalar(idQuery).toString();
    QVERIFY(!id.isEmpty());
    QTemporaryDir out;
    // The PDF goes into a fresh temporary folder, so the file check at the end sees only what this
    // run wrote.
    const QString pdf = out.filePath(kind + ".pdf");
    const Result result = report({kind, "--id", id, "--out", pdf});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(caption), qPrintable(text));
    for (const QString& statement : valueQueries) {
        // A value that is empty in the database is rejected first, because an empty string is
        // contained in any text.
        const QString value = scalar(QString(statement).replace("@ID", id)).toString();
        QVERIFY(!value.isEmpty());
        QVERIFY2(text.contains(value), qPrintable(value + " not in:\n" + text));
    }
    // The footer proves that page numbering was printed.
    QVERIFY(text.contains("Page 1 of"));
    // Only the finished file is left.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{kind + ".pdf"});
}

void tst_ReportCommand::layoutOfTheLanguageAskedFor()
{
    // The shipped German layout, installed where the program looks for it.
    const QString reports = QDir(m_demo.path()).filePath("Torvel/Reports");
    QVERIFY(QDir().mkpath(reports));
    const QString german = reports + "/ProductionOrder.German.xml";
    // QFile::copy does not overwrite an existing file, so any older copy is removed first.
    QFile::remove(german);
    QVERIFY(QFile::copy(QStringLiteral(TORVEL_REPORTS_DIR "/ProductionOrder.German.xml"), german));
    // The lowest work order ID is used, and no condition on StockCode is needed for a caption
    // check.
    const QString id = scalar("SELECT MIN(RecordID) FROM dbo.ProductionWorkOrder").toString();
    QTemporaryDir out;
    Result result = report({"workorder", "--id", id, "--out", out.filePath("de.pdf"), "--language", "German"});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY(pdfText(out.filePath("de.pdf")).contains("FERTIGUNGSAUFTRAG"));

    // A language without a layout file (none installed, none shipped) prints the built-in layout.
    result = report({"workorder", "--id", id, "--out", out.filePath("pt.pdf"), "--language", "Portuguese"});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY(pdfText(out.filePath("pt.pdf")).contains("PRODUCTION WORK ORDER"));

    // An unreadable file is named with its line; the built-in layout prints.
    QFile broken(reports + "/ProductionOrder.Italian.xml");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<report>\n<band kind=\"masterData\" height=\"5\"/>\n</report>\n");
    broken.close();
    result = report({"workorder", "--id", id, "--out", out.filePath("it.pdf"), "--language", "Italian"});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY2(result.err.contains(broken.fileName()) && result.err.contains("line 2"), qPrintable(result.err));
    QVERIFY(pdfText(out.filePath("it.pdf")).contains("PRODUCTION WORK ORDER"));
    // The installed layouts are removed because m_demo is shared, so later tests print with the
    // built-in layout again.
    QDir(reports).removeRecursively();
}

void tst_ReportCommand::unknownIdExitsWithOne_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("work order") << "workorder" << "No work order with ID 987654321.";
    QTest::newRow("feedback") << "feedback" << "No feedback record with ID 987654321.";
}

void tst_ReportCommand::unknownIdExitsWithOne()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir out;
    // This is the ID that both expected messages quote.
    const Result result = report({kind, "--id", "987654321", "--out", out.filePath("none.pdf")});
    // Exit code 1 means an unknown record, as opposed to 2 for a target that cannot be written.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

void tst_ReportCommand::unwritableTargetLeavesNothing()
{
    QTemporaryDir out;
    const QString id = scalar("SELECT MIN(RecordID) FROM dbo.ProductionWorkOrder").toString();
    // The parent folders of the target do not exist. The command must fail with exit code 2 and
    // create neither the folders nor a partial file, which AllEntries checks.
    const Result result = report({"workorder", "--id", id, "--out", out.filePath("missing/folder/wo.pdf")});
    QCOMPARE(result.exitCode, 2);
    QVERIFY(!result.err.isEmpty());
    QVERIFY(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

QTEST_MAIN(tst_ReportCommand)
#include "tst_ReportCommand.moc"
