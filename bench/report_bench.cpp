// The work order traveler at its largest usual size: 500 routing lines and
// 300 picking lines laid out (both passes) with the built-in layout and
// written to PDF. Prints the page count and the time of each step.
#include "reporting/Report.h"
#include "reporting/ReportLayoutSource.h"
#include "reporting/ReportPdfWriter.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace torvel;

namespace {

// One master row under the name frReceipt, with 17 fields. Its RecordID 1042 is the WorkOrderID
// carried by every routing and picking line, and Instructions holds RTF text.
ReportDataSet workOrder()
{
    const QString instructions = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Cut to {\\b length} and deburr.\\par "
        "Check the first piece against the drawing.\\par}");
    return ReportDataSet(
        QStringLiteral("frReceipt"),
        {"RecordID", "WorkOrderNo", "StockCode", "InventoryName", "PartCode", "UnitName", "RoutingCode",
         "RoutingDescription", "LotNo", "Quantity", "Priority", "Status", "ScheduledDate", "DepartmentName", "StartDate",
         "EndDate", "Instructions"},
        {{1042, 77, "FG-00002", "Hydraulic power unit size 63", "TPC-00002", "Pieces", "RT-FINAL", "Final assembly",
          "L25-00001", 15.0, "Normal", "Open", QDateTime(QDate(2026, 3, 6), QTime(7, 0)), "Production",
          QDateTime(QDate(2026, 3, 6), QTime(7, 0)), QDateTime(QDate(2026, 3, 9), QTime(16, 0)), instructions}});
}

// Routing lines are numbered 10, 20, 30 and so on, with start times 900 s apart. Work centers,
// operations and machines cycle through 7, 40 and 12 values, and names are long enough to wrap.
ReportDataSet routing(int lines)
{
    ReportDataSet data(QStringLiteral("frRoutingDetail"),
                       {"WorkOrderID", "WorkCenterName", "OrderNo", "OperationCode", "ScheduledStart", "MachineCode",
                        "StandardOperationName"});
    for (int i = 0; i < lines; ++i) {
        data.appendRow({1042, QStringLiteral("Work center %1").arg(i % 7), (i + 1) * 10, QStringLiteral("OP-%1").arg(i % 40),
                        QDateTime(QDate(2026, 3, 6), QTime(7, 0)).addSecs(i * 900), QStringLiteral("M-%1").arg(i % 12),
                        QStringLiteral("Operation %1 with a description long enough to wrap now and then").arg(i)});
    }
    return data;
}

ReportDataSet picking(int lines)
{
    ReportDataSet data(QStringLiteral("frPickListDetail"),
                       {"WorkOrderID", "InventoryName", "PartCode", "StockCode", "Required", "Requested", "UnitCode"});
    for (int i = 0; i < lines; ++i) {
        data.appendRow({1042, QStringLiteral("Component %1").arg(i), QStringLiteral("TPC-%1").arg(i, 5, 10, QLatin1Char('0')),
                        QStringLiteral("C-%1").arg(i, 5, 10, QLatin1Char('0')), 2.5 * (i % 9 + 1), 2.5 * (i % 9 + 1),
                        QStringLiteral("PCS")});
    }
    return data;
}

} // namespace

int main(int argc, char* argv[])
{
    // Uses offscreen only when no platform was chosen, so the bench runs without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // The first argument sets the routing lines and the second the picking lines; text that is not
    // a number gives 0.
    const int routingLines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    const int pickingLines = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 300;

    Report report;
    // Uses the built-in layout named ProductionOrder, and each data set is handed over under the
    // name it was created with.
    report.setLayout(ReportLayoutSource::builtIn(QStringLiteral("ProductionOrder")));
    report.setDataSet(workOrder());
    report.setDataSet(routing(routingLines));
    report.setDataSet(picking(pickingLines));

    QElapsedTimer timer;
    timer.start();
    // Only prepare is timed here; it returns the finished pages that the PDF writer then draws.
    const QList<ReportPage> pages = report.prepare();
    const qint64 layoutMs = timer.elapsed();
    QTemporaryDir folder;
    // The timer is restarted so the PDF figure excludes layout.
    timer.restart();
    // The PDF is written into the temporary folder and deleted with it when main returns.
    ReportPdfWriter::write(pages, folder.filePath(QStringLiteral("traveler.pdf")));
    const qint64 pdfMs = timer.elapsed();
    out << "routing lines " << routingLines << ", picking lines " << pickingLines << ": " << pages.size() << " pages\n"
        << "layout (two passes) " << layoutMs << " ms, PDF " << pdfMs << " ms, total " << layoutMs + pdfMs << " ms\n";
    return 0;
}
