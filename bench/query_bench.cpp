// The Operation Query with every box empty on a large feedback table, as the
// screen shows it: the time until the first rows are in the grid, the peak
// memory after scrolling through the first 10,000 rows, a sort on the header
// "Start Time" (done by the database on the partly read result), and CSV and
// XLSX exports of all rows streamed from the server.
//
//   query_bench --rows N --backend sqlite|postgres
//
// The feedback rows are written in bulk (no details); the statement's outer
// joins find nothing to join, as on a database without reference data.
#include "dataset/Connection.h"
#include "dataset/DatabaseError.h"
#include "dataset/PagedQuery.h"
#include "dataset/Query.h"
#include "db/BatchInserter.h"
#include "db/DatabaseSetup.h"
#include "reporting/QueryRowSource.h"
#include "reporting/TableExporter.h"
#include "screens/QueryStatement.h"
#include "widgets/DataGrid.h"
#include "widgets/GridTreeView.h"
#include "widgets/QueryResultModel.h"
#include "workshop/FeedbackQueries.h"
#include "dataset/LocalTimeZone.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <sys/resource.h>

using namespace torvel;

namespace {
// Shared stdout stream for all result lines.
QTextStream out(stdout);

// Peak resident size so far; Linux reports ru_maxrss in kilobytes, so dividing by 1024 gives whole
// MB.
long peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Whole milliseconds, unlike the nanosecond timer in the cursor bench.
qint64 timedMs(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.elapsed();
}

void report(const QString& what, qint64 ms)
{
    out << qSetFieldWidth(34) << Qt::left << what << qSetFieldWidth(0) << ms << " ms   peak memory " << peakMemoryMb()
        << " MB" << Qt::endl;
}

// Runs one statement on the server's "postgres" database through a separate named connection. The
// handle is destroyed in the inner block before removeDatabase; failures throw DatabaseError.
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

// Writes only the feedback rows, in one transaction, flushing the last batch before commit. Start
// times are 600 s apart and end times 5,400 s later. Every column not listed is left to the
// table's defaults.
void bulkFill(Connection& connection, int rows)
{
    Transaction transaction(connection);
    BatchInserter feedback(connection, QStringLiteral("ProductionLaborFeedback"),
                           {QStringLiteral("RecordID"), QStringLiteral("ReceiptNo"), QStringLiteral("WorkOrderNo"),
                            QStringLiteral("StockCode"), QStringLiteral("OperationCode"), QStringLiteral("Shift"),
                            QStringLiteral("StartTime"), QStringLiteral("EndTime"), QStringLiteral("Quantity")});
    const QDateTime start(QDate(2024, 1, 1), QTime(6, 0));
    const SqlDialect& dialect = connection.dialect();
    for (int id = 1; id <= rows; ++id) {
        const QDateTime begin = start.addSecs(qint64(id) * 600);
        feedback.add({id, id, 25000 + id % 5000, QStringLiteral("P-%1").arg(id % 977, 5, 10, QLatin1Char('0')),
                      QStringLiteral("OP%1").arg(id % 40), QStringLiteral("Day"),
                      dialect.toDatabase(begin, FieldType::DateTime),
                      dialect.toDatabase(begin.addSecs(5400), FieldType::DateTime), 10.0 + id % 90});
    }
    feedback.flush();
    transaction.commit();
}

// Export columns are built from the query definition (field, caption, type). The statement goes
// onto a fresh Query, and QueryRowSource feeds its rows to the exporter, which writes the file
// under the definition's caption.
void exportAll(Connection& connection, const QueryStatement& statement, const QueryDefinition& definition,
               ExportFormat format, const QString& path)
{
    QList<ExportColumn> columns;
    for (const QueryColumn& column : definition.columns) {
        columns << ExportColumn{column.field, column.caption, column.type};
    }
    Query query(connection);
    statement.applyTo(query);
    QueryRowSource rows(query, columns);
    TableExporter exporter(format);
    exporter.setTitle(definition.caption);
    exporter.write(path, rows);
}

int runBench(const QString& backend, int rows)
{
    QTemporaryDir folder;
    AliasDefinition alias;
    alias.name = QStringLiteral("DocumentSQL");
    Connection::Parameters parameters;
    QString pgDatabase;
    if (backend == QLatin1String("postgres")) {
        // A random hex suffix names the database, so runs on one server get different names.
        pgDatabase = QStringLiteral("torvel_qbench_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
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
    {
        // The Connection lives only in this block and is closed before the database is dropped.
        Connection connection(QStringLiteral("ProductionDM"));
        connection.openDefinition(alias, parameters, Connection::OpenMode::Create);
        out << "backend " << backend << ", " << rows << " feedback rows" << Qt::endl;
        report(QStringLiteral("fill"), timedMs([&] {
                   DatabaseSetup::createSchema(connection);
                   bulkFill(connection, rows);
               }));
        const QueryDefinition& definition = FeedbackQueries::operationQuery();
        // Built with no filter values, as the screen runs when every box is empty.
        const QueryStatement statement = QueryStatement::build(definition, {});
        {
            // The model and grid live only in this block, so they are destroyed before the exports
            // run.
            QueryResultModel model;
            QList<GridSourceModel::Column> columns;
            for (const QueryColumn& column : definition.columns) {
                columns << GridSourceModel::Column{column.field, column.caption, {}, {}};
                // Only non-string columns get a field type on the model. The later read of
                // StartTime as a date-time relies on this.
                if (column.type != FieldType::String) {
                    model.setFieldType(column.field, column.type);
                }
            }
            model.setColumns(columns);
            DataGrid grid;
            grid.setModel(&model);
            grid.setEditingEnabled(false);
            grid.resize(1200, 800);
            grid.show();
            // Lets the grid finish showing and laying out before the timing starts, so that work
            // is not counted as query time.
            QCoreApplication::processEvents();
            report(QStringLiteral("Query: first rows in the grid"), timedMs([&] {
                       auto query = std::make_unique<PagedQuery>(connection);
                       statement.applyTo(*query);
                       // The model takes ownership of the paged query and in Growing mode fetches
                       // more rows as the grid asks for them. rowsReplaced and processEvents let
                       // the grid show the first rows inside the timing.
                       model.openPaged(std::move(query), QueryResultModel::Paging::Growing);
                       grid.rowsReplaced();
                       QCoreApplication::processEvents();
                   }));
            out << "  rows in the grid: " << model.rowCount() << Qt::endl;
            QScrollBar* scroll = grid.view()->verticalScrollBar();
            report(QStringLiteral("scrolling to row 10,000"), timedMs([&] {
                       // As the scroll bar's thumb dragged to the end, again and again.
                       int stuck = 0;
                       // Stops at 10,000 rows, when nothing more can be fetched, or after five
                       // drags in a row that add no rows, so the loop cannot spin forever.
                       while (model.rowCount() < 10000 && model.canFetchMore({}) && stuck < 5) {
                           const int before = model.rowCount();
                           scroll->setValue(scroll->maximum());
                           QCoreApplication::processEvents();
                           stuck = model.rowCount() == before ? stuck + 1 : 0;
                       }
                   }));
            out << "  rows in the grid: " << model.rowCount() << Qt::endl;
            // The column is looked up by field name, so it does not depend on its position in the
            // definition.
            const int startTime = model.columnOf(u"StartTime");
            report(QStringLiteral("sort by Start Time (database)"),
                   timedMs([&] {
                       grid.sortByColumn(startTime, Qt::DescendingOrder);
                       QCoreApplication::processEvents();
                   }));
            // The first row's Start Time shows whether the descending sort took effect, and the
            // row count shows how many rows the grid holds after the sort.
            out << "  first row's Start Time: " << model.valueAt(0, startTime).toDateTime().toString(Qt::ISODate)
                << ", rows in the grid: " << model.rowCount() << Qt::endl;
        }
        const QString csv = folder.filePath(QStringLiteral("all.csv"));
        // Each export opens its own Query and streams every row of the result from the database.
        report(QStringLiteral("CSV export of every row"),
               timedMs([&] { exportAll(connection, statement, definition, ExportFormat::Csv, csv); }));
        // File size in whole KB.
        out << "  " << QFileInfo(csv).size() / 1024 << " KB" << Qt::endl;
        const QString xlsx = folder.filePath(QStringLiteral("all.xlsx"));
        report(QStringLiteral("XLSX export of every row"),
               timedMs([&] { exportAll(connection, statement, definition, ExportFormat::Xlsx, xlsx); }));
        out << "  " << QFileInfo(xlsx).size() / 1024 << " KB" << Qt::endl;
    }
    // Only set for PostgreSQL; WITH (FORCE) ends any sessions still attached before dropping.
    if (!pgDatabase.isEmpty()) {
        runOnServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase));
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Called first, before the application object exists or any date-time value is made.
    LocalTimeZone::pinForRun();
    // Always offscreen here, overriding any platform set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("rows"), QStringLiteral("Feedback rows."), QStringLiteral("rows"),
                      QStringLiteral("1000000")});
    parser.addOption({QStringLiteral("backend"), QStringLiteral("sqlite or postgres."), QStringLiteral("backend"),
                      QStringLiteral("sqlite")});
    parser.process(app);
    bool ok = false;
    const int rows = parser.value(QStringLiteral("rows")).toInt(&ok);
    const QString backend = parser.value(QStringLiteral("backend"));
    // The row count must parse and be positive, and the backend must be sqlite or postgres;
    // otherwise help is printed and the program exits with code 1.
    if (!ok || rows <= 0 || (backend != QLatin1String("sqlite") && backend != QLatin1String("postgres"))) {
        parser.showHelp(1);
    }
    try {
        return runBench(backend, rows);
    } catch (const DatabaseError& error) {
        // Only the user text is printed, to stdout, and the exit status is 1.
        out << error.userText() << Qt::endl;
        return 1;
    }
}
