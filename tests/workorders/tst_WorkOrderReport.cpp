// The work order traveler: what its pages hold for small work orders, the
// layout of the language in force and its fallbacks, and "Print" on the screen.
#include "WorkOrderFixture.h"

#include "support/EntryScreenFixture.h"
#include "support/ScriptedPrompter.h"
#include "reporting/ReportPreview.h"
#include "widgets/DatasetActions.h"
#include "workorders/TProductionWorkorderReportForm.h"
#include "workorders/WorkOrderScreen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {

// RTF instructions, which the report must print as "Cut to length" and "Deburr all edges" on two
// lines, with only "length" bold.
const QString Instructions = QStringLiteral(
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Cut to {\\b length}\\par Deburr all edges\\par}");

// Order 7 has three routing lines, only the first with machine SAW-1, and two picking lines. Order
// 8 has one routing line and order 9 none. Quotes inside Instructions are doubled to fit the SQL
// literal.
QStringList reportRows()
{
    return {
        "INSERT INTO dbo.Department (DepartmentNo, DepartmentName) VALUES ('D1', 'Fabrication')",
        "INSERT INTO dbo.Equipment (EquipmentCode, Description) VALUES ('SAW-1', 'Band saw')",
        QStringLiteral("INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode, Quantity, RoutingCode, "
                       "LotNo, Priority, Status, DepartmentNo, ScheduledDate, Instructions) VALUES (7, 70, 'P-100', 12.5, "
                       "'R1', 'LOT-7', 'High', 'Open', 'D1', '2026-03-04 08:00:00', '%1')")
            .arg(QString(Instructions).replace(QLatin1Char('\''), QStringLiteral("''"))),
        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode, WorkCenterCode, MachineCode) "
        "VALUES (7, 10, 'CUT', 'WC1', 'SAW-1')",
        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode, WorkCenterCode) "
        "VALUES (7, 20, 'WELD', 'WC2')",
        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode, WorkCenterCode) "
        "VALUES (7, 30, 'PAINT', 'WC2')",
        "INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, StockCode, Required, Requested, UnitCode) "
        "VALUES (7, 'C-1', 2.5, 3, 'KG')",
        "INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, StockCode, Required, Requested, UnitCode) "
        "VALUES (7, 'C-2', 4, 4, 'PCS')",
        // Another work order's lines never show on this one's traveler.
        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) VALUES (8, 10, 'CUT')",
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode) VALUES (8, 80, 'P-EMPTY')",
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode) VALUES (9, 90, 'P-EMPTY')",
    };
}

// Adds the report rows to the base work order fixture, plus a temporary Reports folder that stays
// empty unless a test writes layouts into it.
struct ReportFixture : WorkOrderFixture {
    explicit ReportFixture(const QString& level = QStringLiteral("Insert/Delete"), const QStringList& rows = {})
        : WorkOrderFixture(level, reportRows() + rows)
    {
    }

    // Renders the traveler for record id in the given language, reading layouts from the temporary
    // folder. form.prepare() yields an object whose own prepare() returns the finished pages.
    QList<ReportPage> pages(int id, const QString& language = QStringLiteral("English"))
    {
        TProductionWorkorderReportForm form(module->productionDatabase(), language);
        form.setReportsFolder(reports.path());
        form.setRecordId(id);
        return form.prepare().prepare();
    }

    QTemporaryDir reports;
};

// Every printed text of one band, in the order placed, across pages.
QStringList bandTexts(const QList<ReportPage>& pages, const QString& band)
{
    QStringList texts;
    for (const ReportPage& page : pages) {
        for (const ReportPageItem& item : page.items) {
            // Empty texts and barcodes are left out. A routing line without a machine therefore
            // contributes one text fewer, and barcode digits never mix with the band's texts.
            if (item.band == band && !item.text.isEmpty() && item.kind != ReportObject::Kind::Barcode) {
                texts.append(item.text);
            }
        }
    }
    return texts;
}

// Counts runs of consecutive items of band on each page. A header made of several items counts
// once, and a band continued on a new page starts a new run because i == 0 restarts on each page.
int bandCount(const QList<ReportPage>& pages, const QString& band)
{
    int count = 0;
    for (const ReportPage& page : pages) {
        for (qsizetype i = 0; i < page.items.size(); ++i) {
            if (page.items.at(i).band == band && (i == 0 || page.items.at(i - 1).band != band)) {
                ++count;
            }
        }
    }
    return count;
}

// Writes content to path, replacing any file. A failed open records a test failure and returns
// from this helper without writing.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A minimal layout with one masterData band on the frReceipt dataset, printing marker then
// RecordID. For marker German and record 7 it prints "German 7", which tells which file was used.
QByteArray markedLayout(const QString& marker)
{
    return QStringLiteral("<report paper=\"A4\">\n<band kind=\"masterData\" dataset=\"frReceipt\" height=\"10\">\n"
                          "<text left=\"0\" top=\"0\" width=\"100\" height=\"8\">%1 [frReceipt.\"RecordID\"]</text>\n"
                          "</band>\n</report>\n")
        .arg(marker)
        .toUtf8();
}

} // namespace

class WorkOrderReportTest : public QObject {
    Q_OBJECT
private slots:
    void threeRoutingRowsAndTwoPickingRowsUnderOneHeader();
    void emptyDetailsStillPrintTheWorkOrder();
    void unknownWorkOrderPrintsNoWorkOrderBlock();
    void instructionsPrintFormatted();
    void recordIdPrintsAsBarcode();
    void layoutOfTheLanguageInForce_data();
    void layoutOfTheLanguageInForce();
    void unreadableLayoutNamesFileAndLine();
    void printShowsThePreviewOfTheStoredRecord();
    void printOfAnUnpostedRecordSaysSo();
    void printWithAnUnreadableLayoutSaysWhereAndPrintsAnyway();
};

// Record 7 fits one page. The master band must show its number, product, route, lot, quantity with
// unit name, department, priority, status, and the date as dd.MM.yyyy.
void WorkOrderReportTest::threeRoutingRowsAndTwoPickingRowsUnderOneHeader()
{
    ReportFixture f;
    const QList<ReportPage> pages = f.pages(7);
    QCOMPARE(pages.size(), 1);
    const QStringList master = bandTexts(pages, "WorkOrder");
    for (const QString& shown : {QStringLiteral("WORK ORDER"), QStringLiteral("7"), QStringLiteral("P-100"),
                                 QStringLiteral("Gear housing"), QStringLiteral("R1"), QStringLiteral("Housing route"),
                                 QStringLiteral("LOT-7"), QStringLiteral("12.5 Pieces"), QStringLiteral("Fabrication"),
                                 QStringLiteral("High"), QStringLiteral("Open"), QStringLiteral("04.03.2026")}) {
        QVERIFY2(master.contains(shown), qPrintable(shown + " not in " + master.join('|')));
    }
    QCOMPARE(bandCount(pages, "RoutingHeader"), 1);
    QCOMPARE(bandTexts(pages, "RoutingLine"),
             (QStringList{"10", "CUT", "Cutting", "Saw shop", "SAW-1", "20", "WELD", "Welding", "Weld shop", "30",
                          "PAINT", "Painting", "Weld shop"}));
    QCOMPARE(bandCount(pages, "PickingHeader"), 1);
    QCOMPARE(bandTexts(pages, "PickingLine"),
             (QStringList{"C-1", "Steel sheet", "2.5", "3", "KG", "C-2", "Bolt M8", "4", "4", "PCS"}));
    // Header, work order, routing, picking list, notes: in this order.
    const QStringList texts = pages.first().texts();
    QVERIFY(texts.indexOf("PRODUCTION WORK ORDER") < texts.indexOf("WORK ORDER"));
    QVERIFY(texts.indexOf("WORK ORDER") < texts.indexOf("Operations/Routing Plan"));
    QVERIFY(texts.indexOf("Operations/Routing Plan") < texts.indexOf("Cutting"));
    QVERIFY(texts.indexOf("Painting") < texts.indexOf("Picking List"));
    QVERIFY(texts.indexOf("Bolt M8") < texts.lastIndexOf("Notes"));
}

// Order 9 has no lines. Its master band still prints, with Blank among its texts, while both
// detail headers are absent and the summary prints once.
void WorkOrderReportTest::emptyDetailsStillPrintTheWorkOrder()
{
    ReportFixture f;
    const QList<ReportPage> pages = f.pages(9);
    QVERIFY(bandTexts(pages, "WorkOrder").contains("Blank"));
    QCOMPARE(bandCount(pages, "RoutingHeader"), 0);
    QCOMPARE(bandCount(pages, "PickingHeader"), 0);
    QCOMPARE(bandCount(pages, "Summary"), 1);
}

// No row has id 4711, so foundRecord() is false and no WorkOrder band is printed; no Reports
// folder is set here.
void WorkOrderReportTest::unknownWorkOrderPrintsNoWorkOrderBlock()
{
    ReportFixture f;
    TProductionWorkorderReportForm form(f.module->productionDatabase(), "English");
    form.setRecordId(4711);
    const QList<ReportPage> pages = form.prepare().prepare();
    QVERIFY(!form.foundRecord());
    QCOMPARE(bandCount(pages, "WorkOrder"), 0);
}

// The Instructions item carries both plain text and a QTextDocument. Boldness is checked through
// the document's char format at each found word.
void WorkOrderReportTest::instructionsPrintFormatted()
{
    ReportFixture f;
    const QList<ReportPage> pages = f.pages(7);
    const ReportPageItem* memo = nullptr;
    for (const ReportPageItem& item : pages.first().items) {
        if (item.object == QLatin1String("Instructions")) {
            memo = &item;
        }
    }
    QVERIFY(memo && memo->document);
    QCOMPARE(memo->text, QStringLiteral("Cut to length\nDeburr all edges"));
    QVERIFY(memo->document->find("length").charFormat().font().bold());
    QVERIFY(!memo->document->find("Deburr").charFormat().font().bold());
}

// Uses order 8: the first barcode item must carry the text "8" and have bars, and a page with no
// barcode fails.
void WorkOrderReportTest::recordIdPrintsAsBarcode()
{
    ReportFixture f;
    const QList<ReportPage> pages = f.pages(8);
    for (const ReportPageItem& item : pages.first().items) {
        if (item.kind == ReportObject::Kind::Barcode) {
            QCOMPARE(item.text, QStringLiteral("8"));
            QVERIFY(!item.bars.isEmpty());
            return;
        }
    }
    QFAIL("no barcode");
}

// Each row writes ProductionOrder.<name>.xml for the listed names. The first page must then
// contain printed: the marker text when a file is used, or WORK ORDER for the built-in layout.
void WorkOrderReportTest::layoutOfTheLanguageInForce_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("files");   // the layout files in the Reports folder
    QTest::addColumn<QString>("printed");     // the work order's first text
    const QStringList all{"English", "German", "Spanish", "Klingon"};
    QTest::newRow("English") << "English" << all << "English 7";
    QTest::newRow("German") << "German" << all << "German 7";
    QTest::newRow("Spanish") << "Spanish" << all << "Spanish 7";
    // A language without a layout file of its own prints the built-in layout.
    QTest::newRow("other language") << "Klingon" << all << "WORK ORDER";
    // A missing file prints the built-in layout, not an empty preview.
    QTest::newRow("German file missing") << "German" << QStringList{"English"} << "WORK ORDER";
    // With no files the folder is empty, and English too falls back to the built-in layout.
    QTest::newRow("no files at all") << "English" << QStringList{} << "WORK ORDER";
}

void WorkOrderReportTest::layoutOfTheLanguageInForce()
{
    QFETCH(QString, language);
    QFETCH(QStringList, files);
    QFETCH(QString, printed);
    ReportFixture f;
    for (const QString& file : files) {
        writeFile(f.reports.filePath("ProductionOrder." + file + ".xml"), markedLayout(file));
    }
    TProductionWorkorderReportForm form(f.module->productionDatabase(), language);
    form.setReportsFolder(f.reports.path());
    form.setRecordId(7);
    const QList<ReportPage> pages = form.prepare().prepare();
    // A missing file is not a layout problem: layoutProblem() must stay empty in every row.
    QVERIFY(form.layoutProblem().isEmpty());
    QVERIFY(!pages.isEmpty());
    const QStringList texts = pages.first().texts();
    QVERIFY2(texts.contains(printed), qPrintable(texts.join('|')));
}

void WorkOrderReportTest::unreadableLayoutNamesFileAndLine()
{
    ReportFixture f;
    const QString file = f.reports.filePath("ProductionOrder.German.xml");
    writeFile(file, "<report paper=\"A4\">\n<band kind=\"masterData\" dataset=\"frReceipt\" height=\"10\">\n"
                    "<text left=\"0\" top=\"0\" width=\"100\">oops</txt>\n</band>\n</report>\n");
    TProductionWorkorderReportForm form(f.module->productionDatabase(), "German");
    form.setReportsFolder(f.reports.path());
    form.setRecordId(7);
    const QList<ReportPage> pages = form.prepare().prepare();
    QVERIFY2(form.layoutProblem().contains(file), qPrintable(form.layoutProblem()));
    QVERIFY2(form.layoutProblem().contains("line 3"), qPrintable(form.layoutProblem()));
    // The work order still prints, with the built-in layout.
    QVERIFY(bandTexts(pages, "WorkOrder").contains("WORK ORDER"));
}

void WorkOrderReportTest::printShowsThePreviewOfTheStoredRecord()
{
    // Builds the work order screen over a ReportFixture. Record 7 is located and put in edit with
    // a typed LotNo before printing.
    EntryScreenFixture<ReportFixture, WorkOrderScreen> f({}, "Insert/Delete", {});
    QVERIFY(f.workOrders().locate(7));
    // An edit in progress is not printed: the report reads what is stored.
    QVERIFY(f.workOrders().edit());
    f.workOrders().setValue(u"LotNo", "TYPED");
    ScriptedPrompter prompter;
    QStringList shown;
    // onExec is called for each dialog shown. For the report preview it keeps the WorkOrder texts,
    // and it returns Accepted so printing carries on.
    prompter.onExec = [&shown](QDialog& dialog) {
        auto* preview = qobject_cast<ReportPreview*>(&dialog);
        if (preview) {
            shown = bandTexts(preview->pages(), "WorkOrder");
        }
        return int(QDialog::Accepted);
    };
    f.screen.printAction()->trigger();
    // Exactly one dialog is expected, the preview, and no message.
    QCOMPARE(prompter.dialogs, QStringList{"Production Workorder Report Form"});
    QVERIFY(shown.contains("LOT-7"));
    QVERIFY(!shown.contains("TYPED"));
    QVERIFY(prompter.messages.isEmpty());
}

// A record in Insert state has no stored row, so Print only shows the message and opens no dialog.
void WorkOrderReportTest::printOfAnUnpostedRecordSaysSo()
{
    EntryScreenFixture<ReportFixture, WorkOrderScreen> f({}, "Insert/Delete", {});
    f.trigger(DatasetActions::Kind::Insert);
    QCOMPARE(f.workOrders().state(), TableCursor::State::Insert);
    ScriptedPrompter prompter;
    f.screen.printAction()->trigger();
    QCOMPARE(prompter.messages, QStringList{"Post the record before printing it."});
    QVERIFY(prompter.dialogs.isEmpty());
}

void WorkOrderReportTest::printWithAnUnreadableLayoutSaysWhereAndPrintsAnyway()
{
    // The workstation's Reports folder holds a broken English layout.
    QTemporaryDir programFiles;
    QVERIFY(QDir().mkpath(programFiles.filePath("Torvel/Reports")));
    const QString file = programFiles.filePath("Torvel/Reports/ProductionOrder.English.xml");
    writeFile(file, "<report paper=\"A4\">\n<band kind=\"summary\" height=\"ten\"/>\n</report>\n");
    const QByteArray before = qgetenv("TORVEL_PROGRAM_FILES");
    qputenv("TORVEL_PROGRAM_FILES", programFiles.path().toLocal8Bit());
    EntryScreenFixture<ReportFixture, WorkOrderScreen> f({}, "Insert/Delete", {});
    QVERIFY(f.workOrders().locate(7));
    ScriptedPrompter prompter;
    QStringList shown;
    prompter.onExec = [&shown](QDialog& dialog) {
        if (auto* preview = qobject_cast<ReportPreview*>(&dialog)) {
            shown = bandTexts(preview->pages(), "WorkOrder");
        }
        return int(QDialog::Accepted);
    };
    f.screen.printAction()->trigger();
    // The variable is restored right after printing and before any comparison, so a failing check
    // cannot leave it pointing at the temporary folder for later tests.
    if (before.isNull()) {
        qunsetenv("TORVEL_PROGRAM_FILES");
    } else {
        qputenv("TORVEL_PROGRAM_FILES", before);
    }
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY2(prompter.messages.first().contains(file) && prompter.messages.first().contains("line 2"),
             qPrintable(prompter.messages.first()));
    QVERIFY(shown.contains("LOT-7"));
}

QTEST_MAIN(WorkOrderReportTest)
#include "tst_WorkOrderReport.moc"
