// A grid printed under a title: what the page holds and that it reaches a printer.
#include "reporting/GridPrinter.h"

#include "widgets/DataGrid.h"
#include "widgets/GridColumnFilter.h"
#include "widgets/GridTexts.h"
#include "widgets/QueryResultModel.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;

// Each slot starts from a fresh model and grid, because QTest runs init before and cleanup after
// every test function, so sorting, filters and hidden columns set by one test never reach the
// next.
class tst_GridPrinter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printsVisibleRowsWithTitle();
    void printsGroupsWithTheirRowCounts();
    void printsColumnsInTheOrderShown();
    void printsToPdf();

private:
    // The grid is handed a raw pointer to this model, so cleanup destroys the grid before the
    // model.
    std::unique_ptr<QueryResultModel> m_model;
    std::unique_ptr<DataGrid> m_grid;
};

void tst_GridPrinter::init()
{
    m_model = std::make_unique<QueryResultModel>();
    // Five rows out of code order. C2 has a null status for the blank filter and for grouping, and
    // its name holds angle brackets to test escaping. C2 and C5 share quantity 5.
    std::vector<QVariantList> rows = {
        {QStringLiteral("C3"), QStringLiteral("Washer"), 7, QStringLiteral("Active")},
        {QStringLiteral("C1"), QStringLiteral("bolt"), 10, QStringLiteral("Pending")},
        {QStringLiteral("C2"), QStringLiteral("Nut <M8>"), 5, QVariant()},
        {QStringLiteral("C4"), QStringLiteral("Anchor"), 12, QStringLiteral("Active")},
        {QStringLiteral("C5"), QStringLiteral("Clamp"), 5, QStringLiteral("Pending")},
    };
    m_model->setResult({QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("qty"), QStringLiteral("status")},
                       std::move(rows));
    // Qty is expected to print under the heading Quantity, and Status, whose second entry is
    // empty, under Status.
    m_model->setColumns({{QStringLiteral("Code"), QStringLiteral("Code"), {}, {}},
                         {QStringLiteral("Name"), QStringLiteral("Name"), {}, {}},
                         {QStringLiteral("Qty"), QStringLiteral("Quantity"), {}, {}},
                         {QStringLiteral("Status"), {}, {}, {}}});
    m_grid = std::make_unique<DataGrid>();
    m_grid->setModel(m_model.get());
    m_grid->resize(700, 300);
}

void tst_GridPrinter::cleanup()
{
    // Grid first, since it still refers to the model until it is gone.
    m_grid.reset();
    m_model.reset();
}

void tst_GridPrinter::printsVisibleRowsWithTitle()
{
    // Sorting by quantity descending and dropping C2 with the non-blank Status filter leaves C4
    // (12), C1 (10), C3 (7), C5 (5), the order the index checks below confirm.
    m_grid->sortByColumn(m_grid->columnOf(u"Qty"), Qt::DescendingOrder);
    m_grid->setColumnFilter(m_grid->columnOf(u"Status"), GridColumnFilter::nonBlanks());
    m_grid->setColumnVisible(m_grid->columnOf(u"Name"), false);
    const GridPrinter printer(*m_grid);
    const QString html = printer.toHtml(QStringLiteral("Work Order Query"));
    QVERIFY(html.contains(QStringLiteral("Work Order Query")));
    QVERIFY(html.contains(QStringLiteral("<th>Quantity</th>")));
    QVERIFY(!html.contains(QStringLiteral("<th>Name</th>")));
    QVERIFY(!html.contains(QStringLiteral(">C2<")));
    for (const QString& code : {"C4", "C1", "C3", "C5"}) {
        QVERIFY2(html.contains(QStringLiteral(">%1<").arg(code)), qPrintable(code));
    }
    QVERIFY(html.indexOf(QStringLiteral(">C4<")) < html.indexOf(QStringLiteral(">C1<")));
    QVERIFY(html.indexOf(QStringLiteral(">C1<")) < html.indexOf(QStringLiteral(">C3<")));
    QVERIFY(html.indexOf(QStringLiteral(">C3<")) < html.indexOf(QStringLiteral(">C5<")));
    QVERIFY(html.contains(QStringLiteral("font-family:'Times New Roman'; font-size:14pt; font-weight:bold;")));

    // The printer made before the clear still prints the model as it is now, so an empty result
    // gives the placeholder text with its angle brackets escaped.
    m_model->clear();
    QVERIFY(printer.toHtml(QStringLiteral("Downtime Query")).contains(QStringLiteral("&lt;No data to display&gt;")));
}

void tst_GridPrinter::printsGroupsWithTheirRowCounts()
{
    // Grouping by Status puts C3 and C4 under Active and C1 and C5 under Pending. C2, with no
    // status, is expected before the Active heading.
    m_grid->groupByColumn(m_grid->columnOf(u"Status"));
    m_grid->setColumnVisible(m_grid->columnOf(u"Status"), true);
    const QString html = GridPrinter(*m_grid).toHtml(QStringLiteral("Parts"));
    // Each group heading shows the caption, the value and its row count in parentheses.
    const qsizetype active = html.indexOf(QStringLiteral("<b>Status : Active (2)</b>"));
    const qsizetype pending = html.indexOf(QStringLiteral("<b>Status : Pending (2)</b>"));
    QVERIFY(active >= 0);
    QVERIFY(pending > active);
    // Every row under its own group, the text escaped.
    QVERIFY(html.indexOf(QStringLiteral(">Nut &lt;M8&gt;<")) < active);
    for (const QString& code : {"C3", "C4"}) {
        QVERIFY(html.indexOf(QStringLiteral(">%1<").arg(code)) > active);
        QVERIFY(html.indexOf(QStringLiteral(">%1<").arg(code)) < pending);
    }
}

void tst_GridPrinter::printsColumnsInTheOrderShown()
{
    // A removed column brought back in front of the first one prints there.
    const int status = m_grid->columnOf(u"Status");
    m_grid->setColumnVisible(status, false);
    m_grid->showColumn(status, 0);
    const QString html = GridPrinter(*m_grid).toHtml(QStringLiteral("Parts"));
    // Status moves to the front while the other columns keep their order. The first data row is
    // C3, the model's first row, because nothing is sorted, and text cells are left aligned.
    QVERIFY(html.contains(QStringLiteral("<thead><tr><th>Status</th><th>Code</th><th>Name</th><th>Quantity</th>")));
    QVERIFY(html.contains(QStringLiteral("<tr><td align=\"left\">Active</td><td align=\"left\">C3</td>")));
}

void tst_GridPrinter::printsToPdf()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The output goes to a PDF file in a temporary folder, so no real printer is needed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("grid.pdf")));
    GridPrinter(*m_grid).print(printer, QStringLiteral("Operations Query"));
    QFile pdf(printer.outputFileName());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    // A PDF starts with the %PDF marker and each page has a /Type /Page object, so these checks
    // show a file with at least one page.
    QVERIFY(content.startsWith("%PDF"));
    QVERIFY(content.contains("/Type /Page"));
}

QTEST_MAIN(tst_GridPrinter)
#include "tst_GridPrinter.moc"
