/*
 * Runs the torvel-cli bom command as a child process against a test database filled once for the
 * whole class, and compares its exit code, standard output and standard error. initTestCase
 * inserts the parts and component rows and writes the workstation files into a temporary program
 * folder, which run passes with --dir ahead of the bom subcommand. The data rows cover indented
 * and flattened explosion, where-used, and the failures for an unknown part, a cycle and wrong
 * option pairs; a last test checks that an xlsx workbook is written under the given name.
 */
#include "support/TestDatabase.h"

#include "dataset/Query.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

// torvel-cli bom on a small structure: FG-1 holds SA-2 twice and B-4 once,
// SA-2 holds B-4 three times; LOOP-1 and LOOP-2 contain each other.
class tst_BomCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writesTheStructure_data();
    void writesTheStructure();
    void writesAWorkbookUnderItsName();

private:
    // Exit code and both output streams of one command run, decoded as UTF-8.
    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Result run(const QStringList& arguments) const;

    // Set up once in initTestCase and shared by every row of every test in the class.
    std::unique_ptr<TestDatabase> m_db;
    QTemporaryDir m_programFiles;
};

void tst_BomCommand::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    // LeadTime is summed down each branch for the LT Cumulative column, e.g. FG-1 1 plus SA-2 2
    // plus B-4 4 gives 7.
    const QStringList rows = {
        QStringLiteral("INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES ('PCS', 'Pieces')"),
        QStringLiteral("INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode, LeadTime) VALUES "
                       "('FG-1', 'Frame', 'PCS', 1), ('SA-2', 'Side', 'PCS', 2), ('B-4', 'Bolt, M8', 'PCS', 4), "
                       "('LOOP-1', 'Loop one', 'PCS', 0), ('LOOP-2', 'Loop two', 'PCS', 0)"),
        QStringLiteral("INSERT INTO dbo.InventoryComponent (StockCode, ComponentStockCode, Quantity, UnitCode) VALUES "
                       "('FG-1', 'SA-2', 2, 'PCS'), ('FG-1', 'B-4', 1, 'PCS'), ('SA-2', 'B-4', 3, 'PCS'), "
                       "('LOOP-1', 'LOOP-2', 1, 'PCS'), ('LOOP-2', 'LOOP-1', 1, 'PCS')"),
    };
    for (const QString& text : rows) {
        Query statement(m_db->connection());
        statement.setLines({text});
        TORVEL_VERIFY_SQL(statement.exec());
    }
    m_db->writeWorkstationFiles(m_programFiles.path());
}

tst_BomCommand::Result tst_BomCommand::run(const QStringList& arguments) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TORVEL_CLI_BINARY),
                  QStringList{QStringLiteral("--dir"), m_programFiles.path(), QStringLiteral("bom")} + arguments);
    // A run still going after two minutes is killed, and its partial results then fail the
    // comparison.
    if (!process.waitForFinished(120000)) {
        process.kill();
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void tst_BomCommand::writesTheStructure_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // Exploded is the quantity per one FG-1: B-4 under SA-2 is 2 times 3, so 6. LT Cumulative adds
    // lead times down the path, 1 plus 2 plus 4 gives 7. Descriptions holding a comma are quoted.
    QTest::newRow("indented") << QStringList{QStringLiteral("explode"), QStringLiteral("FG-1")} << 0
                              << QStringLiteral("Level,Stock Code,Description,Quantity,Unit,Exploded,Lead Time,LT Cumulative\n"
                                                "0,FG-1,Frame,1,PCS,,1,1\n"
                                                "1,  B-4,\"Bolt, M8\",1,PCS,1,4,5\n"
                                                "1,  SA-2,Side,2,PCS,2,2,3\n"
                                                "2,    B-4,\"Bolt, M8\",3,PCS,6,4,7\n")
                              << QString();
    // Flattening totals each part over every path: B-4 is 1 direct plus 6 through SA-2, so 7.
    QTest::newRow("flattened") << QStringList{QStringLiteral("explode"), QStringLiteral("FG-1"), QStringLiteral("--flat")}
                               << 0
                               << QStringLiteral("Stock Code,Description,Total Quantity,Unit\n"
                                                 "B-4,\"Bolt, M8\",7,PCS\n"
                                                 "SA-2,Side,2,PCS\n")
                               << QString();
    // Quantities multiply along the path upward: FG-1 takes 2 SA-2, each taking 3 B-4, giving 6.
    // Top Level is True for FG-1, which no part contains, and False for SA-2.
    QTest::newRow("where used") << QStringList{QStringLiteral("where-used"), QStringLiteral("B-4")} << 0
                                << QStringLiteral("Level,Stock Code,Description,Quantity,Top Level,Path\n"
                                                  "1,FG-1,Frame,1,True,FG-1 > B-4\n"
                                                  "1,SA-2,Side,3,False,SA-2 > B-4\n"
                                                  "2,FG-1,Frame,6,True,FG-1 > SA-2 > B-4\n")
                                << QString();
    // Input errors end with exit code 1; a cycle ends with 2 and names its loop joined by arrows.
    QTest::newRow("unknown part") << QStringList{QStringLiteral("explode"), QStringLiteral("NOPE")} << 1 << QString()
                                  << QStringLiteral("NOPE is not a known part.");
    QTest::newRow("cycle names its path") << QStringList{QStringLiteral("explode"), QStringLiteral("LOOP-1")} << 2
                                          << QString()
                                          << QStringLiteral("LOOP-1 \u2192 LOOP-2 \u2192 LOOP-1");
    QTest::newRow("workbook needs a file")
        << QStringList{QStringLiteral("explode"), QStringLiteral("FG-1"), QStringLiteral("--format"), QStringLiteral("xlsx")}
        << 1 << QString() << QStringLiteral("--format xlsx needs --out FILE.");
    QTest::newRow("flat only with explode")
        << QStringList{QStringLiteral("where-used"), QStringLiteral("B-4"), QStringLiteral("--flat")} << 1 << QString()
        << QStringLiteral("--flat goes with explode.");
}

void tst_BomCommand::writesTheStructure()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Result result = run(arguments);
    QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
    // Line ends are normalised to a bare newline before the exact comparison, so the check holds
    // where the child writes carriage returns.
    QCOMPARE(QString(result.out).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), out);
    // An empty expected error matches any error text, since every string contains the empty
    // string.
    QVERIFY2(result.err.contains(err), qPrintable(result.err));
}

void tst_BomCommand::writesAWorkbookUnderItsName()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fg1.xlsx"));
    const Result result = run({QStringLiteral("explode"), QStringLiteral("FG-1"), QStringLiteral("--format"),
                               QStringLiteral("xlsx"), QStringLiteral("--out"), file});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QFile workbook(file);
    QVERIFY(workbook.open(QIODevice::ReadOnly));
    // An xlsx workbook is a zip archive, so it starts with PK; the listing shows no other file was
    // written beside it.
    QCOMPARE(workbook.read(2), QByteArray("PK"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("fg1.xlsx")});
}

QTEST_GUILESS_MAIN(tst_BomCommand)
#include "tst_BomCommand.moc"
