// The labor feedback report: what its pages hold for small records, its
// layout per language and "Print" on the screen.
#include "FeedbackFixture.h"

#include "support/EntryScreenFixture.h"
#include "support/ScriptedPrompter.h"
#include "reporting/ReportPreview.h"
#include "widgets/DatasetActions.h"
#include "workshop/LaborFeedbackScreen.h"
#include "workshop/TLaborFeedbackReportForm.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {

// Record 9 has every detail kind: two downtimes, one defect and one move. The second move belongs
// to record 8, so it must not appear on record 9's report.
QStringList reportRows()
{
    return {
        "INSERT INTO dbo.Employee (EmployeeNo, FullName) VALUES ('E1', 'Ada Turner')",
        "INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) VALUES ('WC1', 'Saw shop')",
        "INSERT INTO dbo.ProductionStandardOperation (StandardOperationCode, StandardOperationName) VALUES ('CUT', 'Cutting')",
        "INSERT INTO dbo.ProductionLaborFeedback (RecordID, ReceiptNo, WorkOrderNo, StockCode, OperationCode, EmployeeCode, "
        "WorkCenterCode, MachineCode, Shift, StartTime, EndTime, Quantity, Downtimes, Rate, Notes) VALUES (9, 9001, 70, "
        "'P-100', 'CUT', 'E1', 'WC1', 'SAW-1', 'Early', '2026-03-04 06:00:00', '2026-03-04 14:00:00', 40, 15, 11.625, "
        "'Blade changed')",
        "INSERT INTO dbo.ProductionLaborFeedbackDowntime (RecordID, BreakdownCode, DownTime, Startup, Explanation) "
        "VALUES (9, 'JAM', '2026-03-04 09:00:00', '2026-03-04 09:15:00', 'Cleared')",
        // A breakdown code without a breakdown row: its description is empty.
        "INSERT INTO dbo.ProductionLaborFeedbackDowntime (RecordID, BreakdownCode, DownTime, Explanation) "
        "VALUES (9, 'GONE', '2026-03-04 11:00:00', 'Unknown')",
        "INSERT INTO dbo.ProductionLaborFeedbackDefect (RecordID, StockCode, DefectCode, Type, Quantity) "
        "VALUES (9, 'P-100', 'SCR', 'Rework', 2)",
        "INSERT INTO dbo.ProductionLaborFeedbackMove (RecordID, MoveDate, StockCode, Quantity, TransactionType, ReceiptNo) "
        "VALUES (9, '2026-03-04 14:05:00', 'P-100', 38, 'Output', 55)",
        "INSERT INTO dbo.ProductionLaborFeedbackMove (RecordID, MoveDate, StockCode, Quantity, TransactionType, ReceiptNo) "
        "VALUES (8, '2026-03-04 14:05:00', 'P-100', 1, 'Other', 66)",
    };
}

// Adds reportRows() after the FeedbackFixture rows and keeps a temporary folder that serves as the
// reports folder for layout files.
struct ReportFixture : FeedbackFixture {
    explicit ReportFixture(const QString& level = QStringLiteral("Insert/Delete"), const QStringList& rows = {})
        : FeedbackFixture(level, reportRows() + rows)
    {
    }

    // Builds a new form on each call, for the production database and the given language. Its
    // reports folder is the fixture's temporary directory, so only layout files that a test writes
    // there can be found. The form's prepare() result is prepared again to yield the pages.
    QList<ReportPage> pages(int id, const QString& language = QStringLiteral("English"))
    {
        TLaborFeedbackReportForm form(module->productionDatabase(), language);
        form.setReportsFolder(reports.path());
        form.setRecordId(id);
        return form.prepare().prepare();
    }

    // Created with the fixture and deleted with it, so layout files written by one test never
    // reach another.
    QTemporaryDir reports;
};

// Collects the text items of one band across all pages, in page order and then item order.
// Barcodes and other kinds are skipped, so the list follows the layout's order of cells.
QStringList bandTexts(const QList<ReportPage>& pages, const QString& band)
{
    QStringList texts;
    for (const ReportPage& page : pages) {
        for (const ReportPageItem& item : page.items) {
            if (item.band == band && item.kind == ReportObject::Kind::Text) {
                texts.append(item.text);
            }
        }
    }
    return texts;
}

} // namespace

class FeedbackReportTest : public QObject {
    Q_OBJECT
private slots:
    void recordWithItsDetailsInOrder();
    void emptyDetailsStillPrintTheRecord();
    void unknownRecordPrintsNoFeedbackSection();
    void printedOnLetterPaper();
    void layoutFileOfTheLanguage_data();
    void layoutFileOfTheLanguage();
    void printShowsThePreview();
    void printOfAnUnpostedRecordSaysSo();
};

// Record 9 must fit on one page. "40 Pieces" joins the quantity with the unit name, and times
// print as dd.MM.yyyy HH:mm.
void FeedbackReportTest::recordWithItsDetailsInOrder()
{
    ReportFixture f;
    const QList<ReportPage> pages = f.pages(9);
    QCOMPARE(pages.size(), 1);
    const QStringList record = bandTexts(pages, "Feedback");
    for (const QString& shown : {"LABOR FEEDBACK", "9001", "P-100", "Gear housing", "CUT", "Cutting", "70", "40 Pieces",
                                 "SAW-1", "Saw shop", "04.03.2026 06:00", "04.03.2026 14:00", "Early", "15", "Ada Turner",
                                 "Blade changed"}) {
        QVERIFY2(record.contains(shown), qPrintable(QString(shown) + " not in " + record.join('|')));
    }
    // The rate is not printed.
    QVERIFY(!record.contains("11.625"));
    // Each row's cells in column order; the missing breakdown's description is empty.
    QCOMPARE(bandTexts(pages, "DowntimeLine"),
             (QStringList{"JAM", "Material jam", "04.03.2026 09:00", "04.03.2026 09:15", "Cleared", "GONE", "",
                          "04.03.2026 11:00", "", "Unknown"}));
    QCOMPARE(bandTexts(pages, "DefectLine"), (QStringList{"SCR", "Scratched", "2", "Pieces", "P-100", "Gear housing"}));
    QCOMPARE(bandTexts(pages, "MoveLine"),
             (QStringList{"04.03.2026 14:05", "P-100", "Gear housing", "38", "Pieces", "55", "Output"}));
    // Comparing indexes in the page's text list checks the order of sections: title, record,
    // breakdowns, defects, moves.
    const QStringList texts = pages.first().texts();
    QVERIFY(texts.indexOf("MANUFACTURING FEEDBACK") < texts.indexOf("LABOR FEEDBACK"));
    QVERIFY(texts.indexOf("Blade changed") < texts.indexOf("Breakdowns"));
    QVERIFY(texts.indexOf("Cleared") < texts.indexOf("Defects, Rejects and Scraps"));
    QVERIFY(texts.indexOf("Scratched") < texts.indexOf("Material Move Transactions"));
}

// Record 7 has no downtimes or moves. The record itself still prints, but the downtime header band
// is left out, not printed with no lines under it.
void FeedbackReportTest::emptyDetailsStillPrintTheRecord()
{
    ReportFixture f;
    const QList<ReportPage> pages = f.pages(7);
    QVERIFY(bandTexts(pages, "Feedback").contains("LABOR FEEDBACK"));
    QVERIFY(bandTexts(pages, "DowntimeHeader").isEmpty());
    QVERIFY(bandTexts(pages, "MoveLine").isEmpty());
}

// Record 4711 does not exist. foundRecord() reports this, and no Feedback band is printed.
void FeedbackReportTest::unknownRecordPrintsNoFeedbackSection()
{
    ReportFixture f;
    TLaborFeedbackReportForm form(f.module->productionDatabase(), "English");
    form.setRecordId(4711);
    const QList<ReportPage> pages = form.prepare().prepare();
    QVERIFY(!form.foundRecord());
    QVERIFY(bandTexts(pages, "Feedback").isEmpty());
}

// Page sizes are in 1/720 inch, so Letter, 8.5 by 11 inches, is 6120 by 7920, with a tolerance of
// one unit. Any barcode must encode receipt 9001 and have bars.
void FeedbackReportTest::printedOnLetterPaper()
{
    ReportFixture f;
    const QList<ReportPage> pages = f.pages(9);
    const QSizeF letter = QPageSize(QPageSize::Letter).size(QPageSize::Inch) * 720;
    QVERIFY(qAbs(pages.first().size.width() - letter.width()) < 1);
    QVERIFY(qAbs(pages.first().size.height() - letter.height()) < 1);
    for (const ReportPageItem& item : pages.first().items) {
        if (item.kind == ReportObject::Kind::Barcode) {
            QCOMPARE(item.text, QStringLiteral("9001"));
            QVERIFY(!item.bars.isEmpty());
        }
    }
}

// The seven listed languages find their own layout file. Dutch has none, so the expected text is
// the built-in "LABOR FEEDBACK", not the English file's "English 9001".
void FeedbackReportTest::layoutFileOfTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("fileRead");
    for (const char* language : {"English", "Spanish", "Turkish", "German", "French", "Italian", "Russian"}) {
        QTest::newRow(language) << QString::fromLatin1(language) << true;
    }
    QTest::newRow("other language") << "Dutch" << false;
}

// An English file is always written, and one for the language under test. Each file prints its own
// name before the receipt number, so the page shows which file was read, for example "Spanish
// 9001".
void FeedbackReportTest::layoutFileOfTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, fileRead);
    ReportFixture f;
    for (const QString& name : {QStringLiteral("English"), language}) {
        QFile file(f.reports.filePath("ProductionLaborFeedback." + name + ".xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<report paper=\"Letter\"><band kind=\"masterData\" dataset=\"FeedbackDataSet\" "
                                  "height=\"10\"><text left=\"0\" top=\"0\" width=\"90\" height=\"8\">%1 "
                                  "[FeedbackDataSet.\"ReceiptNo\"]</text></band></report>")
                       .arg(name)
                       .toUtf8());
    }
    const QList<ReportPage> pages = f.pages(9, language);
    const QString expected = fileRead ? language + " 9001" : QStringLiteral("LABOR FEEDBACK");
    QVERIFY2(pages.first().texts().contains(expected), qPrintable(pages.first().texts().join('|')));
}

// The screen must be on record 9 before printing. The preview is the only dialog, with the title
// "Labor Feedback Report Form", and its Feedback band holds the receipt.
void FeedbackReportTest::printShowsThePreview()
{
    EntryScreenFixture<ReportFixture, LaborFeedbackScreen> f({}, "Insert/Delete", {});
    QVERIFY(f.feedback().locate(9));
    ScriptedPrompter prompter;
    QStringList shown;
    prompter.onExec = [&shown](QDialog& dialog) {
        if (auto* preview = qobject_cast<ReportPreview*>(&dialog)) {
            shown = bandTexts(preview->pages(), "Feedback");
        }
        return int(QDialog::Accepted);
    };
    f.screen.printAction()->trigger();
    QCOMPARE(prompter.dialogs, QStringList{"Labor Feedback Report Form"});
    QVERIFY(shown.contains("9001"));
}

// A record still in Insert state is not printed. The print action shows one message and opens no
// dialog.
void FeedbackReportTest::printOfAnUnpostedRecordSaysSo()
{
    EntryScreenFixture<ReportFixture, LaborFeedbackScreen> f({}, "Insert/Delete", {});
    f.trigger(DatasetActions::Kind::Insert);
    QCOMPARE(f.feedback().state(), TableCursor::State::Insert);
    ScriptedPrompter prompter;
    f.screen.printAction()->trigger();
    QCOMPARE(prompter.messages, QStringList{"Post the record before printing it."});
    QVERIFY(prompter.dialogs.isEmpty());
}

// QTEST_MAIN supplies main(), and the .moc include covers the Q_OBJECT class declared in this
// file.
QTEST_MAIN(FeedbackReportTest)
#include "tst_FeedbackReport.moc"
