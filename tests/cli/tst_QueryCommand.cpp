// torvel-cli query as a scheduled job runs it: the workstation's files name
// the database, the screen's statement and checks decide the rows.
#include "support/ProductionFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// Exit code and both output streams of one torvel-cli query run.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Three work orders for part P-100: the first two share one day, at midnight and at 14:30, and the
// third falls on the next day. The second's lot number holds an apostrophe, doubled inside the SQL
// literal, and only the first has a quantity.
QStringList workOrderRows()
{
    return {
        "INSERT INTO dbo.Inventory (StockCode, InventoryName) VALUES ('P-100', 'Gear housing')",
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode, ScheduledDate, Status, LotNo, Quantity) "
        "VALUES (1, 25001, 'P-100', '2025-03-06 00:00:00', 'Pending', 'L-1', 1500)",
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode, ScheduledDate, Status, LotNo) "
        "VALUES (2, 25002, 'P-100', '2025-03-06 14:30:00', 'Active', 'O''LOT')",
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode, ScheduledDate, Status) "
        "VALUES (3, 25003, 'P-100', '2025-03-07 00:00:00', 'Completed')",
    };
}
} // namespace

class tst_QueryCommand : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesTheRowsAsCsv_data();
    void writesTheRowsAsCsv();
    void refusesWhatTheScreenRefuses_data();
    void refusesWhatTheScreenRefuses();
    void writesASpreadsheetFile();
    void helpListsScreensAndLabels();

private:
    Result run(const QStringList& arguments);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_programFiles;
};

// Every test gets a fresh database and program folder, so rows and files never carry over; cleanup
// drops the folder before the database.
void tst_QueryCommand::init()
{
    m_db = std::make_unique<TestDatabase>();
    execSql(m_db->connection(), workOrderRows());
    m_programFiles = std::make_unique<QTemporaryDir>();
    m_db->writeWorkstationFiles(m_programFiles->path());
}

void tst_QueryCommand::cleanup()
{
    m_programFiles.reset();
    m_db.reset();
}

Result tst_QueryCommand::run(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Removed so a value from the environment running the tests does not reach the command.
    environment.remove("TORVEL_ALIASES");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TORVEL_CLI_BINARY), QStringList{"--dir", m_programFiles->path(), "query"} + arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void tst_QueryCommand::writesTheRowsAsCsv_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");

    const QString heading = "WO #,Scheduled,Start Date,Stock Code,Product Inventory Name,Part Code,Quantity,"
                            "Unit of Mea.,Routing Code,Routing Description,Lot No,Priority,Status,Department Name";
    // Dates come out month first, a midnight time is left off while 14:30 keeps its time, and 1500
    // gets a thousands comma, so that field is quoted.
    QTest::newRow("every work order")
        << QStringList{"Work Order Query"}
        << QStringList{heading, "25001,03/06/2025,,P-100,Gear housing,,\"1,500\",,,,L-1,,Pending,",
                       "25002,03/06/2025 14:30:00,,P-100,Gear housing,,,,,,O'LOT,,Active,",
                       "25003,03/07/2025,,P-100,Gear housing,,,,,,,,Completed,"};
    // Screen name and filter label are matched without regard to case.
    QTest::newRow("screen and label in any case")
        << QStringList{"work order QUERY", "--filter", "status=Pending"}
        << QStringList{heading, "25001,03/06/2025,,P-100,Gear housing,,\"1,500\",,,,L-1,,Pending,"};
    // A single Start Date keeps orders from that day on, so only the third remains.
    QTest::newRow("one Start Date is the lower bound")
        << QStringList{"Work Order Query", "--filter", "Start Date=2025-03-07"}
        << QStringList{heading, "25003,03/07/2025,,P-100,Gear housing,,,,,,,,Completed,"};
    // With both bounds on the same day only the midnight order is returned; the 14:30 order on
    // that day falls outside.
    QTest::newRow("the second Start Date is the upper bound")
        << QStringList{"Work Order Query", "--filter", "Start Date=2025-03-06", "--filter", "Start Date=2025-03-06"}
        << QStringList{heading, "25001,03/06/2025,,P-100,Gear housing,,\"1,500\",,,,L-1,,Pending,"};
    // The apostrophe must reach the query as part of the value and match the stored O'LOT.
    QTest::newRow("a value with an apostrophe")
        << QStringList{"Work Order Query", "--filter", "Lot No=O'LOT"}
        << QStringList{heading, "25002,03/06/2025 14:30:00,,P-100,Gear housing,,,,,,O'LOT,,Active,"};
}

void tst_QueryCommand::writesTheRowsAsCsv()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    const Result result = run(arguments);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // Lines end in carriage return and newline; the heading stays first while the data lines are
    // sorted, so the check does not depend on the order the rows come back in.
    QStringList written = result.out.split("\r\n", Qt::SkipEmptyParts);
    std::sort(written.begin() + 1, written.end());
    QCOMPARE(written, lines);
}

void tst_QueryCommand::refusesWhatTheScreenRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("work order number") << QStringList{"Work Order Query", "--filter", "Work Order #=12a"}
                                       << "'12a' in Work Order # is not a number";
    QTest::newRow("unknown screen") << QStringList{"Nope Query"} << "Unknown screen 'Nope Query'.";
    QTest::newRow("unknown label") << QStringList{"Downtime Query", "--filter", "Colour=red"}
                                   << "The screen 'Downtime Query' has no filter 'Colour'.";
    // Giving Shift twice on Move Query is refused with the unknown-filter message.
    QTest::newRow("label shown once given twice")
        << QStringList{"Move Query", "--filter", "Shift=A", "--filter", "Shift=B"}
        << "The screen 'Move Query' has no filter 'Shift'.";
}

void tst_QueryCommand::refusesWhatTheScreenRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Result result = run(arguments);
    // Each refusal exits with 1, puts its message on standard error and writes nothing to standard
    // output.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QCOMPARE(result.out, QString());
}

void tst_QueryCommand::writesASpreadsheetFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("orders.xlsx");
    // The xlsx output is checked only as a zip archive by its PK signature.
    const Result result = run({"Parts Query", "--format", "xlsx", "--out", path});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(2), QByteArray("PK"));
}

void tst_QueryCommand::helpListsScreensAndLabels()
{
    const Result result = run({"--help"});
    QCOMPARE(result.exitCode, 0);
    // Help lists each screen on its own line, indented two spaces, with its filter labels after a
    // colon.
    QVERIFY2(result.out.contains("  Downtime Query: Stock Code, Start Date, Lot No, Employee, Shift, Breakdown Code, "
                                 "Operation Code, Work Center, Machine, Work Order #, Status\n"),
             qPrintable(result.out));
    QVERIFY(result.out.contains("  Parts Query: Product, Start Date, Work Order Type, Lot No, Work Order #, "
                                "Component Part, Department, Priority, Status\n"));
}

QTEST_MAIN(tst_QueryCommand)
#include "tst_QueryCommand.moc"
