// The preview window driven as a person does: page navigation by its buttons
// and page box, zoom choices, find, the outline, and export to PDF and PNG.
#include "reporting/Report.h"
#include "reporting/ReportLayoutReader.h"
#include "reporting/ReportPreview.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

using namespace torvel;

namespace {

// Three pages, one name per page.
QList<ReportPage> threePages()
{
    // Each masterData record starts a new page, so the three rows of dataset M give exactly three
    // pages of 100 by 60 with 5 margins, each printing one Name.
    QByteArray xml = "<report width=\"100\" height=\"60\" left=\"5\" top=\"5\" right=\"5\" bottom=\"5\">"
                     "<band kind=\"masterData\" dataset=\"M\" height=\"10\" newPage=\"true\">"
                     "<text left=\"0\" top=\"0\" width=\"80\" height=\"8\">[M.\"Name\"]</text></band></report>";
    // The layout is read from this in-memory buffer, so no layout file is needed on disk.
    QBuffer buffer(&xml);
    buffer.open(QIODevice::ReadOnly);
    Report report;
    report.setLayout(ReportLayoutReader::read(buffer, "pages.xml"));
    report.setDataSet(ReportDataSet("M", {"Name"}, {{"Alpha"}, {"Bravo"}, {"Charlie"}}));
    return report.prepare();
}

// Clicks the toolbar button for the action with the given object name, as a person would. A
// missing action fails the test, but QVERIFY2 only returns from this helper, so the caller goes
// on.
void click(ReportPreview& preview, const QString& action)
{
    auto* toolbar = preview.findChild<QToolBar*>("PreviewToolbar");
    QAction* found = preview.findChild<QAction*>(action);
    QVERIFY2(found, qPrintable(action));
    QTest::mouseClick(toolbar->widgetForAction(found), Qt::LeftButton);
}

} // namespace

class tst_ReportPreview : public QObject {
    Q_OBJECT

private slots:
    void navigatesByButtonsBoxAndOutline();
    void zoomChoices_data();
    void zoomChoices();
    void findMovesToTheNextPageWithTheText();
    void exportsPdfAndPng();
};

void tst_ReportPreview::navigatesByButtonsBoxAndOutline()
{
    // The window is shown so that the mouse and key events the test sends reach its widgets.
    ReportPreview preview(threePages(), "Pages");
    preview.show();
    QCOMPARE(preview.pageCount(), 3);
    QCOMPARE(preview.currentPage(), 0);
    click(preview, "NextPageAction");
    QCOMPARE(preview.currentPage(), 1);
    click(preview, "LastPageAction");
    QCOMPARE(preview.currentPage(), 2);
    click(preview, "NextPageAction"); // stays on the last page
    QCOMPARE(preview.currentPage(), 2);
    click(preview, "FirstPageAction");
    QCOMPARE(preview.currentPage(), 0);

    // The page box counts from 1 while currentPage counts from 0. Selecting all, typing 3 and
    // pressing Return goes to index 2.
    auto* number = preview.findChild<QSpinBox*>("PageNumber");
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, "3");
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(preview.currentPage(), 2);

    // The outline row follows the current page. Clicking its second item moves back to index 1,
    // which the page box shows as 2.
    auto* outline = preview.findChild<QListWidget*>("PreviewOutline");
    QCOMPARE(outline->currentRow(), 2);
    const QRect second = outline->visualItemRect(outline->item(1));
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(preview.currentPage(), 1);
    QCOMPARE(number->value(), 2);
}

void tst_ReportPreview::zoomChoices_data()
{
    // Each row names a zoom box entry by its text and the factor it must set, so 50 % gives 0.5.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<double>("zoom");
    QTest::newRow("50 %") << "50 %" << 0.5;
    QTest::newRow("400 %") << "400 %" << 4.0;
    QTest::newRow("100 %") << "100 %" << 1.0;
}

void tst_ReportPreview::zoomChoices()
{
    QFETCH(QString, choice);
    QFETCH(double, zoom);
    ReportPreview preview(threePages(), "Pages");
    preview.show();
    auto* box = preview.findChild<QComboBox*>("ZoomChoice");
    box->setCurrentIndex(box->findText(choice));
    QCOMPARE(preview.zoom(), zoom);

    // Fit page shows the whole page; fit width fills the width, which for
    // this wide page is the larger zoom of the two only when the area is tall.
    box->setCurrentIndex(box->findText("Fit page"));
    const double fitPage = preview.zoom();
    box->setCurrentIndex(box->findText("Fit width"));
    const double fitWidth = preview.zoom();
    QVERIFY(fitPage > 0 && fitWidth >= fitPage);
}

void tst_ReportPreview::findMovesToTheNextPageWithTheText()
{
    // The test reads the preview's messages from this prompter's list instead of from a dialog.
    test::ScriptedPrompter prompter;
    ReportPreview preview(threePages(), "Pages");
    preview.show();
    auto* find = preview.findChild<QLineEdit*>("FindText");
    find->setFocus();
    // Find matches part of a name and ignores case. charl finds Charlie at index 2, and ALPHA,
    // searched from there, wraps round to index 0.
    QTest::keyClicks(find, "charl");
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(preview.currentPage(), 2);
    find->clear();
    QTest::keyClicks(find, "ALPHA");
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(preview.currentPage(), 0);
    QVERIFY(prompter.messages.isEmpty());
    find->clear();
    // Text found on no page leaves the page unchanged and gives exactly one message naming that
    // text.
    QTest::keyClicks(find, "Zulu");
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(preview.currentPage(), 0);
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY(prompter.messages.first().contains("Zulu"));
}

void tst_ReportPreview::exportsPdfAndPng()
{
    ReportPreview preview(threePages(), "Pages");
    QTemporaryDir folder;
    preview.exportPdf(folder.filePath("pages.pdf"));
    QProcess text;
    // pdftotext must be on the path. The dash sends its text to standard output, where the names
    // must appear in page order.
    text.start("pdftotext", {folder.filePath("pages.pdf"), "-"});
    QVERIFY(text.waitForFinished(60000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY(shown.indexOf("Alpha") >= 0 && shown.indexOf("Alpha") < shown.indexOf("Bravo")
            && shown.indexOf("Bravo") < shown.indexOf("Charlie"));

    // PNG export writes one file per page, numbered from 1 after a dash.
    preview.exportPng(folder.filePath("pages.png"));
    for (int page = 1; page <= 3; ++page) {
        const QImage image(folder.filePath(QString("pages-%1.png").arg(page)));
        QVERIFY(!image.isNull());
        // 100 by 60 mm at 150 dpi, with ink on it.
        QCOMPARE(image.width(), qCeil(100 / 25.4 * 150 - 0.001));
        // Ink is any grey pixel darker than 128, and scanning stops at the first row that holds
        // one.
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        bool ink = false;
        for (int y = 0; y < grey.height() && !ink; ++y) {
            const uchar* line = grey.constScanLine(y);
            ink = std::any_of(line, line + grey.width(), [](uchar pixel) { return pixel < 128; });
        }
        QVERIFY(ink);
        // The top-left corner lies in the 5 mm margin, so it must be white.
        QCOMPARE(qGray(image.pixel(0, 0)), 255);
    }
}

QTEST_MAIN(tst_ReportPreview)
#include "tst_ReportPreview.moc"
