// Times a windowed master cursor on dbo.ProductionLaborFeedback: opening,
// First, Last, a key search and 1,000 Next moves, with the peak memory.
//
//   dataset_bench --rows N --backend sqlite|postgres [--fill demo|bulk]
//
// demo fills the database with the demo factory (300 feedback records per
// scale step, with all their other tables); bulk writes only the feedback
// rows, which is quicker for a million. PostgreSQL is reached through
// TORVEL_PG_HOST, TORVEL_PG_PORT and TORVEL_PG_USER; the bench creates a
// database of its own there and drops it at the end.

#include "dataset/Connection.h"
#include "dataset/DatabaseError.h"
#include "dataset/TableCursor.h"
#include "db/BatchInserter.h"
#include "db/DatabaseSetup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <functional>
#include <sys/resource.h>

using namespace torvel;

namespace {
// Shared stdout stream; report and runBench write every line through it.
QTextStream out(stdout);

// ru_maxrss is the process's peak resident size so far, which Linux gives in kilobytes. The figure
// only ever rises, so each report shows the high-water mark up to that step.
long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Prints milliseconds with three decimals. When moves > 1 it also prints microseconds per move:
// 2,000,000 ns over 1,000 moves is 2.00 us. Peak memory is shown as whole MB (KB / 1024, rounded
// down).
void report(const QString& what, qint64 nanoseconds, int moves = 1)
{
    out << qSetFieldWidth(28) << Qt::left << what << qSetFieldWidth(0) << QString::number(nanoseconds / 1.0e6, 'f', 3)
        << " ms";
    if (moves > 1) {
        out << "  (" << QString::number(nanoseconds / 1.0e3 / moves, 'f', 2) << " us per move)";
    }
    out << "   peak memory " << peakMemoryKb() / 1024 << " MB" << Qt::endl;
}

// Returns raw nanoseconds; report does the unit conversions.
qint64 timed(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed();
}

// Opens a separate connection to the server's "postgres" database, because the bench database is
// created and dropped from outside itself. The inner block destroys the QSqlDatabase handle before
// removeDatabase, which Qt expects when removing a named connection. Failures throw DatabaseError.
void runOnServer(const QString& statement)
{
    const QString name = QStringLiteral("bench-admin");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(qEnvironmentVariable("TORVEL_PG_HOST"));
        db.setPort(qEnvironmentVariableIntValue("TORVEL_PG_PORT"));
        db.setUserName(qEnvironmentVariable("TORVEL_PG_USER"));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open()) {
            throw DatabaseError::fromSql(QStringLiteral("Cannot reach the PostgreSQL server."), db.lastError());
        }
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            throw DatabaseError::fromSql(QStringLiteral("The server refused a statement."), query.lastError(), statement);
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// Writes all rows in one transaction. flush comes before commit so the last partial batch is
// inside the transaction.
void bulkFill(Connection& connection, int rows)
{
    Transaction transaction(connection);
    BatchInserter feedback(connection, QStringLiteral("ProductionLaborFeedback"),
                           {QStringLiteral("RecordID"), QStringLiteral("ReceiptNo"), QStringLiteral("WorkOrderNo"),
                            QStringLiteral("StockCode"), QStringLiteral("OperationCode"), QStringLiteral("Shift"),
                            QStringLiteral("StartTime"), QStringLiteral("EndTime"), QStringLiteral("Quantity"),
                            QStringLiteral("Rate")});
    const QDateTime start(QDate(2024, 1, 1), QTime(6, 0));
    // The dialect turns date-times into the form the chosen backend stores.
    const SqlDialect& dialect = connection.dialect();
    for (int id = 1; id <= rows; ++id) {
        // Start times are 600 s apart and each end time is 5,400 s later. Other values cycle: for
        // id 1000, WorkOrderNo is 26000, StockCode "P-00023", OperationCode "OP0" and Quantity 20.
        const QDateTime begin = start.addSecs(qint64(id) * 600);
        feedback.add({id, id, 25000 + id % 5000, QStringLiteral("P-%1").arg(id % 977, 5, 10, QLatin1Char('0')),
                      QStringLiteral("OP%1").arg(id % 40), QStringLiteral("Day"),
                      dialect.toDatabase(begin, FieldType::DateTime),
                      dialect.toDatabase(begin.addSecs(5400), FieldType::DateTime), 10.0 + id % 90, 0.25});
    }
    feedback.flush();
    transaction.commit();
}

// Describes the table to the cursor by hand: 16 fields, with RecordID the only key and the only
// required field. Windowed mode is switched on after the fields are added and before open.
std::unique_ptr<TableCursor> feedbackCursor(Connection& connection)
{
    struct Column {
        const char* name;
        FieldType type;
        int size;
    };
    static const Column columns[] = {
        {"RecordID", FieldType::Integer, 0},      {"ReceiptNo", FieldType::Integer, 0},
        {"WorkOrderNo", FieldType::Integer, 0},   {"StockCode", FieldType::String, 25},
        {"OperationCode", FieldType::String, 10}, {"EmployeeCode", FieldType::String, 20},
        {"WorkCenterCode", FieldType::String, 10}, {"MachineCode", FieldType::String, 10},
        {"FeedbackTypeID", FieldType::SmallInt, 0}, {"Shift", FieldType::String, 10},
        {"StartTime", FieldType::DateTime, 0},    {"EndTime", FieldType::DateTime, 0},
        {"Quantity", FieldType::Float, 0},        {"Notes", FieldType::Memo, 0},
        {"Downtimes", FieldType::Float, 0},       {"Rate", FieldType::Float, 0},
    };
    auto cursor = std::make_unique<TableCursor>(connection, QStringLiteral("dbo.ProductionLaborFeedback"));
    for (const Column& column : columns) {
        FieldDef def;
        def.name = QString::fromLatin1(column.name);
        def.type = column.type;
        def.size = column.size;
        def.key = def.name == QLatin1String("RecordID");
        def.required = def.key;
        cursor->addField(def);
    }
    cursor->setWindowed(true);
    return cursor;
}

int runBench(const QString& backend, int rows, const QString& fill)
{
    QTemporaryDir folder;
    AliasDefinition alias;
    alias.name = QStringLiteral("DocumentSQL");
    Connection::Parameters parameters;
    QString pgDatabase;
    if (backend == QLatin1String("postgres")) {
        // A random 32-bit number in hex names the bench database, so separate runs on one server
        // get different names.
        pgDatabase = QStringLiteral("torvel_bench_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        runOnServer(QStringLiteral("CREATE DATABASE %1").arg(pgDatabase));
        alias.driver = QStringLiteral("QPSQL");
        alias.host = qEnvironmentVariable("TORVEL_PG_HOST");
        alias.port = qEnvironmentVariableIntValue("TORVEL_PG_PORT");
        alias.database = pgDatabase;
        parameters.userName = qEnvironmentVariable("TORVEL_PG_USER");
    } else {
        alias.driver = QStringLiteral("QSQLITE");
        alias.database = folder.filePath(QStringLiteral("Document.db"));
    }
    // Stays 0 unless the middle key search fails.
    int result = 0;
    {
        // The Connection lives only in this block, so it is closed before the database is dropped
        // below.
        Connection connection(QStringLiteral("ProductionDM"));
        connection.openDefinition(alias, parameters, Connection::OpenMode::Create);
        out << "backend " << backend << ", " << rows << " feedback rows (" << fill << " fill)" << Qt::endl;
        // The fill time includes creating the schema.
        const qint64 fillTime = timed([&] {
            DatabaseSetup::createSchema(connection);
            if (fill == QLatin1String("demo")) {
                // The demo data grows in steps of 300 feedback records, rounded up with at least
                // one step. For 10,000 rows that is 34 steps, or 10,200 records, so the stored
                // count can be more than requested.
                DatabaseSetup::loadDemoData(connection, std::max(1, (rows + 299) / 300));
            } else {
                bulkFill(connection, rows);
            }
        });
        // The row count and the highest key are read directly. The highest key picks the search
        // target, since keys need not run from 1 to the count.
        QSqlQuery count(connection.database());
        count.exec(QStringLiteral("SELECT COUNT(*), MAX(RecordID) FROM dbo.ProductionLaborFeedback"));
        count.next();
        const int stored = count.value(0).toInt();
        const int lastKey = count.value(1).toInt();
        out << "stored " << stored << " rows" << Qt::endl;
        report(QStringLiteral("fill"), fillTime);

        auto cursor = feedbackCursor(connection);
        report(QStringLiteral("open (first window)"), timed([&] { cursor->open(); }));
        report(QStringLiteral("Last"), timed([&] { cursor->last(); }));
        report(QStringLiteral("First"), timed([&] { cursor->first(); }));
        // A key in the middle: with a highest key of 10,000 it searches for 5,001.
        const int key = lastKey / 2 + 1;
        bool found = false;
        report(QStringLiteral("key search (middle)"), timed([&] { found = cursor->locate(key); }));
        // A failed search makes the exit status 1, but the remaining steps still run.
        if (!found) {
            out << "key " << key << " not found" << Qt::endl;
            result = 1;
        }
        // Back to the first row, so the forward run starts from the same place every time.
        cursor->first();
        int moves = 0;
        const qint64 forward = timed([&] {
            // Stops after 1,000 moves or as soon as next reports no further row.
            for (int i = 0; i < 1000 && cursor->next(); ++i) {
                ++moves;
            }
        });
        // At least 2 is passed, so the per-move figure is always printed and never divided by
        // zero.
        report(QStringLiteral("1,000 Next"), forward, std::max(moves, 2));
        int back = 0;
        const qint64 backward = timed([&] {
            // Moves back from wherever the forward run stopped.
            for (int i = 0; i < 1000 && cursor->prior(); ++i) {
                ++back;
            }
        });
        report(QStringLiteral("1,000 Prior"), backward, std::max(back, 2));
        // How many rows the windowed cursor holds after all the moves.
        out << "rows held by the cursor: " << cursor->rowCount() << Qt::endl;
    }
    // Only set for PostgreSQL. The SQLite file disappears with the temporary folder.
    if (!pgDatabase.isEmpty()) {
        // WITH (FORCE) ends any sessions still connected, so the drop does not fail on a lingering
        // connection.
        runOnServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase));
    }
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times a windowed table cursor on labor feedback records."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("rows"), QStringLiteral("Feedback rows to generate."), QStringLiteral("N"),
                      QStringLiteral("10000")});
    parser.addOption({QStringLiteral("backend"), QStringLiteral("sqlite or postgres."), QStringLiteral("backend"),
                      QStringLiteral("sqlite")});
    parser.addOption({QStringLiteral("fill"), QStringLiteral("demo (the demo factory) or bulk (feedback rows only)."),
                      QStringLiteral("kind"), QStringLiteral("demo")});
    parser.process(app);
    const QString backend = parser.value(QStringLiteral("backend"));
    const QString fill = parser.value(QStringLiteral("fill"));
    bool ok = false;
    // The row count must parse as a positive number, and the backend and fill must be among the
    // listed choices.
    const int rows = parser.value(QStringLiteral("rows")).toInt(&ok);
    if (!ok || rows <= 0 || (backend != QLatin1String("sqlite") && backend != QLatin1String("postgres"))
        || (fill != QLatin1String("demo") && fill != QLatin1String("bulk"))) {
        // showHelp prints the help and exits the process with code 1.
        parser.showHelp(1);
    }
    // Database failures anywhere in setup, fill or cursor work end up here, printed with the
    // failing statement.
    try {
        return runBench(backend, rows, fill);
    } catch (const DatabaseError& error) {
        QTextStream(stderr) << error.userText() << '\n' << error.statement() << Qt::endl;
        return 1;
    }
}
