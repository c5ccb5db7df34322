// The band engine: which texts land on which page and band, page breaks that
// repeat a detail's header, the page count of the second pass, growing memos,
// display formats, the layout reader's messages and the barcode.
#include "reporting/BarcodeSymbol.h"
#include "reporting/PagePainter.h"
#include "reporting/Report.h"
#include "reporting/ReportFieldText.h"
#include "reporting/ReportLayoutError.h"
#include "reporting/ReportLayoutReader.h"
#include "reporting/ReportPdfWriter.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTest>

using namespace torvel;

namespace {

// Wraps the XML in a read-only in-memory buffer and reads it under the file name "test.xml", which
// malformedLayoutNamesTheLine expects to find in every error. The byte array and the buffer both
// live until read returns, so the buffer never points at freed bytes.
ReportLayout readLayout(const QString& xml)
{
    QByteArray bytes = xml.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReportLayoutReader::read(buffer, QStringLiteral("test.xml"));
}

// A small page: 100 mm tall, 10 mm margins, 10 mm header and footer, so
// 60 mm for the data; a detail header of 10 mm and rows of 10 mm.
QString listLayout(const QString& masterExtras = {}, int masterHeight = 10)
{
    // The first arg fills %1, which sits inside the master band's tag, so masterExtras must be
    // attributes such as newPage="true". The second fills %2, the master's height. The data room
    // runs from 20 mm (margin plus header) to 80 mm, where the footer begins; that 80 mm is the
    // 0.8 of the page height the tests check against.
    return QStringLiteral(
               "<report width=\"100\" height=\"100\" left=\"10\" top=\"10\" right=\"10\" bottom=\"10\">"
               "<band kind=\"pageHeader\" name=\"Head\" height=\"10\"><text left=\"0\" top=\"0\" width=\"80\" height=\"8\">TITLE</text></band>"
               "<band kind=\"masterData\" name=\"Order\" dataset=\"Master\" height=\"%2\" %1>"
               "<text left=\"0\" top=\"0\" width=\"80\" height=\"8\">Order [Master.\"No\"]</text></band>"
               "<band kind=\"detailHeader\" name=\"LinesHead\" dataset=\"Lines\" height=\"10\">"
               "<text left=\"0\" top=\"0\" width=\"80\" height=\"8\">LINES</text></band>"
               "<band kind=\"detailData\" name=\"Line\" dataset=\"Lines\" height=\"10\">"
               "<text left=\"0\" top=\"0\" width=\"80\" height=\"8\">line [Lines.\"Name\"]</text></band>"
               "<band kind=\"summary\" name=\"End\" height=\"10\"><text left=\"0\" top=\"0\" width=\"80\" height=\"8\">END</text></band>"
               "<band kind=\"pageFooter\" name=\"Foot\" height=\"10\">"
               "<text left=\"0\" top=\"0\" width=\"80\" height=\"8\">Page [Page] of [TotalPages]</text></band>"
               "</report>")
        .arg(masterExtras)
        .arg(masterHeight);
}

// Builds the shared list report: master rows numbered 100, 101 and so on, and detail rows named
// L1, L2 and so on. The data sets are stored under the names Master and Lines, the same names the
// layout's bands give as their dataset.
Report listReport(int masterRows, int lineRows)
{
    Report report;
    report.setLayout(readLayout(listLayout()));
    ReportDataSet master(QStringLiteral("Master"), {QStringLiteral("No")});
    for (int i = 0; i < masterRows; ++i) {
        master.appendRow({100 + i});
    }
    ReportDataSet lines(QStringLiteral("Lines"), {QStringLiteral("Name")});
    for (int i = 0; i < lineRows; ++i) {
        lines.appendRow({QStringLiteral("L%1").arg(i + 1)});
    }
    report.setDataSet(master);
    report.setDataSet(lines);
    return report;
}

// Returns the texts of one band in the page's item order, or an empty list when the band printed
// nothing on that page.
QStringList bandTexts(const ReportPage& page, const QString& band)
{
    QStringList texts;
    for (const ReportPageItem& item : page.items) {
        if (item.band == band) {
            texts.append(item.text);
        }
    }
    return texts;
}

} // namespace

// Each private slot runs as one test. A slot ending in _data feeds rows to the slot of the same
// name, which reads them with QFETCH.
class tst_BandLayouter : public QObject {
    Q_OBJECT

private slots:
    void detailRunsOverPagesRepeatingItsHeader_data();
    void detailRunsOverPagesRepeatingItsHeader();
    void masterPrintsWithEmptyDetails();
    void masterWithoutRowsPrintsNoSection();
    void headerNeverStandsAloneAtThePageFoot();
    void newPageMasterStartsEachRecordOnItsOwnPage();
    void growingMemoPushesWhatLiesBelow();
    void richTextPrintsFormattedNotAsMarkup();
    void memoTallerThanAPageRunsOnBetweenLines_data();
    void memoTallerThanAPageRunsOnBetweenLines();
    void valuesShowInTheirDisplayFormat_data();
    void valuesShowInTheirDisplayFormat();
    void malformedLayoutNamesTheLine_data();
    void malformedLayoutNamesTheLine();
    void barcodeEncodesCode128();
    void pdfHoldsEveryPage();
};

void tst_BandLayouter::detailRunsOverPagesRepeatingItsHeader_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pageCount");
    // Six rows fit a page. The first holds the order, the header and four
    // lines; every further page the repeated header and five lines; the
    // summary takes a row of its own.
    QTest::newRow("fits on one page") << 3 << 1;
    // Four lines: order, header and four lines fill all six rows, so the summary opens page two.
    QTest::newRow("summary moves on") << 4 << 2;
    // Five lines: page one takes four lines; page two takes the repeated header, the fifth line
    // and the summary.
    QTest::newRow("one line over") << 5 << 2;
    // Thirteen lines: four on page one, five more on page two (up to nine), and four on page three
    // with the summary in the sixth row.
    QTest::newRow("three pages") << 13 << 3;
}

// Checks every page: title and footer on each, the footer's total taken from the finished page
// count, the header directly before each page's first line, and nothing below the footer's top. It
// then checks that the lines, gathered across pages, come out complete, in order and without
// repeats.
void tst_BandLayouter::detailRunsOverPagesRepeatingItsHeader()
{
    QFETCH(int, lines);
    QFETCH(int, pageCount);
    const QList<ReportPage> pages = listReport(1, lines).prepare();

    QStringList printedLines;
    for (int p = 0; p < pages.size(); ++p) {
        const ReportPage& page = pages.at(p);
        QCOMPARE(bandTexts(page, QStringLiteral("Head")), QStringList{QStringLiteral("TITLE")});
        QCOMPARE(bandTexts(page, QStringLiteral("Foot")),
                 QStringList{QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())});
        const QStringList pageLines = bandTexts(page, QStringLiteral("Line"));
        if (!pageLines.isEmpty()) {
            // The header stands above the page's first line.
            const QStringList texts = page.texts();
            // texts() lists items in page order, so the header must sit exactly one place before
            // the page's first detail line.
            QCOMPARE(texts.indexOf(QStringLiteral("LINES")), texts.indexOf(pageLines.first()) - 1);
            // The header appears once per page, even on a page that follows a break.
            QCOMPARE(bandTexts(page, QStringLiteral("LinesHead")).size(), 1);
        }
        // Nothing reaches into the footer's room.
        for (const ReportPageItem& item : page.items) {
            if (item.band != QLatin1String("Foot")) {
                // 0.8 of the 100 mm page is 80 mm, the top of the footer. The 0.5 allows for
                // rounding, and the failing item's text is printed.
                QVERIFY2(item.rect.bottom() <= page.size.height() * 0.8 + 0.5, qPrintable(item.text));
            }
        }
        printedLines += pageLines;
    }
    QStringList expected;
    for (int i = 1; i <= lines; ++i) {
        expected.append(QStringLiteral("line L%1").arg(i));
    }
    // Comparing the lists across all pages catches a line that was lost, repeated or moved out of
    // order at a break.
    QCOMPARE(printedLines, expected);
    QCOMPARE(pages.size(), pageCount);
    // The summary comes after the last detail line, so it must be on the last page.
    QCOMPARE(bandTexts(pages.last(), QStringLiteral("End")), QStringList{QStringLiteral("END")});
}

// One order with no lines: the order still prints, but its detail header is left out because no
// line follows it.
void tst_BandLayouter::masterPrintsWithEmptyDetails()
{
    const QList<ReportPage> pages = listReport(1, 0).prepare();
    QCOMPARE(pages.size(), 1);
    QCOMPARE(bandTexts(pages.first(), QStringLiteral("Order")), QStringList{QStringLiteral("Order 100")});
    QVERIFY(bandTexts(pages.first(), QStringLiteral("LinesHead")).isEmpty());
}

// No master rows: the detail rows, although present, print nothing. Only title, summary and footer
// remain, in that order.
void tst_BandLayouter::masterWithoutRowsPrintsNoSection()
{
    const QList<ReportPage> pages = listReport(0, 3).prepare();
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().texts(),
             (QStringList{QStringLiteral("TITLE"), QStringLiteral("END"), QStringLiteral("Page 1 of 1")}));
}

void tst_BandLayouter::headerNeverStandsAloneAtThePageFoot()
{
    // An order of five rows leaves one row free: room for the header but
    // not for its first line, so both go to the next page.
    Report report;
    // A master height of 50 takes 50 of the 60 mm and leaves 10 mm. The header fits there, but the
    // header and its line together need 20 mm.
    report.setLayout(readLayout(listLayout({}, 50)));
    // The third constructor argument gives the rows directly, here a single row.
    report.setDataSet(ReportDataSet(QStringLiteral("Master"), {QStringLiteral("No")}, {{1}}));
    report.setDataSet(ReportDataSet(QStringLiteral("Lines"), {QStringLiteral("Name")}, {{QStringLiteral("A")}}));
    const QList<ReportPage> pages = report.prepare();
    QCOMPARE(pages.size(), 2);
    QVERIFY(bandTexts(pages.at(0), QStringLiteral("LinesHead")).isEmpty());
    QCOMPARE(bandTexts(pages.at(1), QStringLiteral("LinesHead")), QStringList{QStringLiteral("LINES")});
    QCOMPARE(bandTexts(pages.at(1), QStringLiteral("Line")), QStringList{QStringLiteral("line A")});
}

void tst_BandLayouter::newPageMasterStartsEachRecordOnItsOwnPage()
{
    Report report;
    // The attribute lands in the master band's tag through %1 of listLayout.
    report.setLayout(readLayout(listLayout(QStringLiteral("newPage=\"true\""))));
    report.setDataSet(ReportDataSet(QStringLiteral("Master"), {QStringLiteral("No")}, {{7}, {8}}));
    const QList<ReportPage> pages = report.prepare();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(bandTexts(pages.at(0), QStringLiteral("Order")), QStringList{QStringLiteral("Order 7")});
    QCOMPARE(bandTexts(pages.at(1), QStringLiteral("Order")), QStringList{QStringLiteral("Order 8")});
    // The footer on the second page shows 2 of 2, so the total is known on every page.
    QCOMPARE(bandTexts(pages.at(1), QStringLiteral("Foot")), QStringList{QStringLiteral("Page 2 of 2")});
}

// The memo spans x 0 to 50 and y 0 to 10. "below" starts at y 15, under it, so it must move down
// by the memo's growth. "beside" starts at x 60, to its right, so it stays put. The stretching
// frame and the summary that follows the band must both move by the same growth.
void tst_BandLayouter::growingMemoPushesWhatLiesBelow()
{
    const QString layout = QStringLiteral(
        "<report width=\"150\" height=\"400\" left=\"0\" top=\"0\" right=\"0\" bottom=\"0\">"
        "<band kind=\"masterData\" dataset=\"M\" height=\"30\">"
        "<box name=\"frame\" left=\"0\" top=\"0\" width=\"100\" height=\"30\" stretches=\"true\"/>"
        "<text name=\"memo\" left=\"0\" top=\"0\" width=\"50\" height=\"10\" grows=\"true\">[M.\"Text\"]</text>"
        "<text name=\"below\" left=\"0\" top=\"15\" width=\"50\" height=\"5\">below</text>"
        "<text name=\"beside\" left=\"60\" top=\"0\" width=\"30\" height=\"5\">beside</text>"
        "</band>"
        "<band kind=\"summary\" name=\"after\" height=\"5\"><text left=\"0\" top=\"0\" width=\"50\" height=\"5\">after</text></band>"
        "</report>");
    // Builds a fresh report for each text and keys each item's rect by its object name. Items
    // without a name, such as the summary's text, are keyed by their text, which is why "after"
    // can be looked up.
    const auto place = [&layout](const QString& text) {
        Report report;
        report.setLayout(readLayout(layout));
        report.setDataSet(ReportDataSet(QStringLiteral("M"), {QStringLiteral("Text")}, {{text}}));
        QHash<QString, QRectF> rects;
        const QList<ReportPage> pages = report.prepare();
        for (const ReportPageItem& item : pages.first().items) {
            rects.insert(item.object.isEmpty() ? item.text : item.object, item.rect);
        }
        return rects;
    };
    const QHash<QString, QRectF> shortText = place(QStringLiteral("short"));
    // Twenty copies of a 25-character phrase make 500 characters, far more than one line of a 50
    // mm box can hold, so the memo must wrap and grow.
    const QHash<QString, QRectF> longText = place(QString(QStringLiteral("a long line of memo text ")).repeated(20));
    // Growth is measured rather than computed, so the checks hold whatever font the platform uses.
    const double growth = longText.value("memo").height() - shortText.value("memo").height();
    QVERIFY(growth > 0);
    QCOMPARE(longText.value("below").top(), shortText.value("below").top() + growth);
    QCOMPARE(longText.value("beside").top(), shortText.value("beside").top());
    QCOMPARE(longText.value("frame").bottom(), shortText.value("frame").bottom() + growth);
    QCOMPARE(longText.value("after").top(), shortText.value("after").top() + growth);
}

void tst_BandLayouter::richTextPrintsFormattedNotAsMarkup()
{
    Report report;
    report.setLayout(readLayout(QStringLiteral(
        "<report paper=\"A4\"><band kind=\"masterData\" dataset=\"M\" height=\"20\">"
        "<richText name=\"memo\" left=\"0\" top=\"0\" width=\"150\" height=\"10\" grows=\"true\">[M.\"Text\"]</richText>"
        "</band></report>")));
    report.setDataSet(ReportDataSet(QStringLiteral("M"), {QStringLiteral("Text")},
                                    {{QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Cut {\\b slowly}\\par Deburr\\par}")}}));
    const QList<ReportPage> pages = report.prepare();
    // The band holds only the rich text object and the page has no header, so the memo is the
    // first item.
    const ReportPageItem& memo = pages.first().items.first();
    // The item's plain text drops the RTF control words, and each \par becomes a line break.
    QCOMPARE(memo.text, QStringLiteral("Cut slowly\nDeburr"));
    QVERIFY(memo.document);
    // find returns a cursor selecting the match. Its charFormat is that of the match's last
    // character, so it reflects the bold group.
    const QTextCursor found = memo.document->find(QStringLiteral("slowly"));
    QVERIFY(found.charFormat().font().bold());
    QVERIFY(!memo.document->find(QStringLiteral("Cut")).charFormat().font().bold());
    // 12 point in report units.
    QCOMPARE(found.charFormat().font().pixelSize(), 120);
}

// Feeds the same 120 numbered lines once as plain text and once as RTF paragraphs at \fs20. Either
// is far taller than the 70 mm of room on a page.
void tst_BandLayouter::memoTallerThanAPageRunsOnBetweenLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("memo");
    QString lines;
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\fs20 ");
    for (int i = 1; i <= 120; ++i) {
        lines += QStringLiteral("line %1\n").arg(i);
        rtf += QStringLiteral("line %1\\par ").arg(i);
    }
    QTest::newRow("text") << "text" << lines;
    QTest::newRow("rich text") << "richText" << rtf + QStringLiteral("}");
}

void tst_BandLayouter::memoTallerThanAPageRunsOnBetweenLines()
{
    QFETCH(QString, kind);
    QFETCH(QString, memo);
    // 100 mm pages with 10 mm margins and a 10 mm footer: 70 mm of room.
    Report report;
    report.setLayout(readLayout(QStringLiteral(
        "<report width=\"100\" height=\"100\" left=\"10\" top=\"10\" right=\"10\" bottom=\"10\">"
        "<band kind=\"masterData\" dataset=\"M\" height=\"20\">"
        "<text left=\"0\" top=\"0\" width=\"80\" height=\"5\">TITLE</text>"
        "<%1 name=\"memo\" left=\"0\" top=\"5\" width=\"80\" height=\"10\" grows=\"true\" frame=\"true\">[M.\"Memo\"]</%1>"
        "<text name=\"after\" left=\"0\" top=\"15\" width=\"80\" height=\"5\">AFTER</text></band>"
        "<band kind=\"pageFooter\" name=\"Foot\" height=\"10\">"
        "<text left=\"0\" top=\"0\" width=\"80\" height=\"8\">[Page]/[TotalPages]</text></band>"
        "</report>").arg(kind)));
    report.setDataSet(ReportDataSet(QStringLiteral("M"), {QStringLiteral("Memo")}, {{memo}}));
    const QList<ReportPage> pages = report.prepare();
    // More than two pages means the memo was split at least twice, not just moved to a new page.
    QVERIFY(pages.size() > 2);

    // 10 mm margin plus 70 mm of room gives 80 mm, the top of the footer.
    const double roomBottom = pages.first().size.height() * 0.8; // above the footer
    double shown = 0;
    double expectedOffset = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const ReportPage& page = pages.at(p);
        // Each page's footer is its last text and shows its number and the final total.
        QCOMPARE(page.texts().last(), QStringLiteral("%1/%2").arg(p + 1).arg(pages.size()));
        for (const ReportPageItem& item : page.items) {
            if (item.band != QLatin1String("Foot")) {
                QVERIFY(item.rect.bottom() <= roomBottom + 0.5);
            }
            if (item.object == QLatin1String("memo")) {
                // Each piece goes on where the one before stopped.
                QCOMPARE(item.contentOffset, expectedOffset);
                expectedOffset += item.rect.height();
                shown += item.rect.height();
            }
        }
    }
    QCOMPARE(pages.first().texts().first(), QStringLiteral("TITLE"));
    // The second-last text on the last page is AFTER, which comes right before the footer. So the
    // object below the memo follows its last piece rather than staying on the first page.
    QCOMPARE(pages.last().texts().value(pages.last().texts().size() - 2), QStringLiteral("AFTER"));
    // The pieces together are at least as tall as the whole text: no line is lost.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(100);
    // The reference is Arial at pixel size 100 over 120 lines, with five percent slack for
    // differences in font metrics.
    QVERIFY(shown >= QFontMetricsF(font).lineSpacing() * 120 * 0.95);
}

void tst_BandLayouter::valuesShowInTheirDisplayFormat_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("float without format") << QVariant(2.5) << QString() << QStringLiteral("2.5");
    // 0.1 + 0.2 is not exactly 0.3 in binary floating point. With no format, the expander must
    // still show 0.3, not the long tail.
    QTest::newRow("float binary noise") << QVariant(0.1 + 0.2) << QString() << QStringLiteral("0.3");
    QTest::newRow("two decimals") << QVariant(1234.5) << QStringLiteral("0.00") << QStringLiteral("1234.50");
    QTest::newRow("grouped") << QVariant(1234567.891) << QStringLiteral("#,##0.00") << QStringLiteral("1,234,567.89");
    QTest::newRow("integer") << QVariant(42) << QString() << QStringLiteral("42");
    // A null double gives an empty text, even when a number format is set.
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << QStringLiteral("0.00") << QString();
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2026, 3, 4), QTime(7, 5))) << QStringLiteral("dd.MM.yyyy HH:mm")
                               << QStringLiteral("04.03.2026 07:05");
    // A date kept as text is read as a date, then shown in the format.
    QTest::newRow("date stored as text") << QVariant(QStringLiteral("2026-03-04 07:05:00")) << QStringLiteral("dd.MM.yyyy")
                                         << QStringLiteral("04.03.2026");
    // A value that is not a number keeps its text under a number format.
    QTest::newRow("text kept") << QVariant(QStringLiteral("A-1")) << QStringLiteral("0.00") << QStringLiteral("A-1");
}

void tst_BandLayouter::valuesShowInTheirDisplayFormat()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    const ReportDataSet data(QStringLiteral("D"), {QStringLiteral("V")}, {{value}});
    // fields holds a pointer to data, so data must outlive it; both are locals of this test.
    const ReportFieldText fields({{QStringLiteral("D"), &data}});
    // The angle brackets around the reference show that expand replaces only the reference and
    // adds no padding around it.
    QCOMPARE(fields.expand(QStringLiteral("<[D.\"V\"]>"), format, {}), QStringLiteral("<%1>").arg(shown));
    // A reference to nothing known stays as written.
    QCOMPARE(fields.expand(QStringLiteral("[D.\"Missing\"] [Other.\"V\"]"), format, {}),
             QStringLiteral("[D.\"Missing\"] [Other.\"V\"]"));
}

void tst_BandLayouter::malformedLayoutNamesTheLine_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("problem");
    QTest::newRow("broken tag") << QStringLiteral("<report>\n<band kind=\"summary\" height=\"5\">\n<text left=\"0\" top=\"0\"\n</band>")
                                << 4 << QString();
    QTest::newRow("unknown band") << QStringLiteral("<report>\n\n<band kind=\"sidebar\" height=\"5\"/>\n</report>") << 3
                                  << QStringLiteral("sidebar");
    QTest::newRow("data band without dataset")
        << QStringLiteral("<report>\n<band kind=\"masterData\" height=\"5\"/>\n</report>") << 2 << QStringLiteral("dataset");
    QTest::newRow("size not a number")
        << QStringLiteral("<report>\n<band kind=\"summary\" height=\"5\">\n<text left=\"x\" top=\"0\">a</text>\n</band>\n</report>")
        << 3 << QStringLiteral("left");
    QTest::newRow("unknown object")
        << QStringLiteral("<report>\n<band kind=\"summary\" height=\"5\">\n\n<chart left=\"0\" top=\"0\"/>\n</band>\n</report>")
        << 4 << QStringLiteral("chart");
    QTest::newRow("not a layout") << QStringLiteral("<html>\n</html>") << 1 << QStringLiteral("report");
    QTest::newRow("empty") << QString() << 1 << QString();
}

// A layout that reads without error fails the test. Otherwise the error must carry the line, the
// file name and the problem, and its message must include both the file name and the line number.
void tst_BandLayouter::malformedLayoutNamesTheLine()
{
    QFETCH(QString, xml);
    QFETCH(int, line);
    QFETCH(QString, problem);
    try {
        readLayout(xml);
        QFAIL("the layout was read");
    } catch (const ReportLayoutError& error) {
        QCOMPARE(error.line(), line);
        QCOMPARE(error.file(), QStringLiteral("test.xml"));
        QVERIFY2(error.problem().contains(problem), qPrintable(error.problem()));
        QVERIFY(error.message().contains(QStringLiteral("test.xml")));
        QVERIFY(error.message().contains(QString::number(line)));
    }
}

void tst_BandLayouter::barcodeEncodesCode128()
{
    // Bars come back as rects on a 0 to 1 scale across the symbol's width. The 1.0001 allows for
    // rounding at the right edge.
    const QList<QRectF> bars = BarcodeSymbol::code128(QStringLiteral("1042"));
    QVERIFY(bars.size() > 10);
    for (const QRectF& bar : bars) {
        QVERIFY(bar.left() >= 0 && bar.right() <= 1.0001 && bar.width() > 0);
    }
    // An empty text gives no bars at all.
    QVERIFY(BarcodeSymbol::code128(QString()).isEmpty());
    // Different data, different bars.
    QVERIFY(BarcodeSymbol::code128(QStringLiteral("1043")) != bars);
}

void tst_BandLayouter::pdfHoldsEveryPage()
{
    // Fourteen lines give three pages: four on the first, five on the second and five on the third
    // with the summary after them.
    const QList<ReportPage> pages = listReport(1, 14).prepare();
    // The folder and the file written into it are removed when the folder object goes out of
    // scope.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.pdf"));
    ReportPdfWriter::write(pages, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // Matches page objects only. The negative lookahead skips the /Type /Pages tree node, so the
    // count equals the number of pages.
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // fromLatin1 maps each byte to one character, so the binary parts of the PDF cannot break the
    // search.
    QCOMPARE(int(QString::fromLatin1(pdf).count(page)), int(pages.size()));
    // Nothing is left under a temporary name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.pdf")});
    // Painting a page touches every item without a fault.
    QVERIFY(!PagePainter::image(pages.first(), 48).isNull());
}

// QTEST_MAIN supplies main and runs every slot. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(tst_BandLayouter)
#include "tst_BandLayouter.moc"
