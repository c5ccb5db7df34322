/*
 * Exercises the BOM tree form and the helpers behind it. FormFixture seeds a small part structure,
 * binds EngineeringHandlers, keeps the working tree in a BomTreeData file inside a temporary
 * directory, and opens TBOMTreeForm on one stock code. Tests read results back in three ways: by
 * rereading that file, from the chart and grid widgets, and from the database for saved custom
 * BOMs. Messages, errors and dialogs are observed through the fixture's ScriptedPrompter, whose
 * onExec callback fills in or rejects each dialog. Export rows, printout paging and the mapping
 * from nodes to chart boxes are also checked directly, without the form.
 */
#include "support/ProductionFixture.h"
#include "support/ScriptedPrompter.h"

#include "data/BomTreeData.h"
#include "data/EngineeringData.h"
#include "data/BomExplosion.h"
#include "engineering/BomChartNode.h"
#include "engineering/BomExportRows.h"
#include "engineering/BomTreePrintout.h"
#include "engineering/EngineeringHandlers.h"
#include "engineering/TBOMTreeForm.h"
#include "widgets/DataGrid.h"
#include "widgets/OrgChart.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace torvel;
using namespace torvel::test;

class BomTreeFormTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheTreeAsChartAndGridInStep();
    void partWithoutComponentsShowsAnEmptyTree();
    void cycleIsNamedByItsPath();
    void chartEditsGoIntoTheWorkingTable();
    // Each _data slot supplies rows that QFETCH reads in the test slot of the same name.
    void saveAsCustomCopiesAllOrNothing_data();
    void saveAsCustomCopiesAllOrNothing();
    void whereUsedFollowsEveryPathUp();
    void exportRowsIndentAndFlatten();
    void exportWritesTheChosenTable();
    void printsChartAndGridOnLetterLandscape();
    void rowsDrawAsTheirSettingsSay_data();
    void rowsDrawAsTheirSettingsSay();
};

namespace {

// FG-1 (lead time 1) holds SA-2 twice and B-4 once; SA-2 holds B-4 three
// times. LONE has no components; LOOP-1 -> LOOP-2 -> LOOP-1 is a cycle.
QStringList treeRows()
{
    // T reaches P along two paths, T→A→P and T→B→P, which the where-used test needs. B1 already
    // exists as a custom BOM header with one root detail, so saving under code B1 meets a
    // duplicate.
    return {
        QStringLiteral("INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES ('PCS', 'Pieces')"),
        QStringLiteral("INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode, LeadTime) VALUES "
                       "('FG-1', 'Frame', 'PCS', 1), ('SA-2', 'Side', 'PCS', 2), ('B-4', 'Bolt', 'PCS', 4), "
                       "('LONE', 'Loner', 'PCS', 0), ('LOOP-1', 'Loop one', 'PCS', 0), "
                       "('LOOP-2', 'Loop two', 'PCS', 0), ('T', 'Top', 'PCS', 0), ('P', 'Pin', 'PCS', 0), "
                       "('A', 'Arm', 'PCS', 0), ('B', 'Base', 'PCS', 0)"),
        QStringLiteral("INSERT INTO dbo.InventoryComponent (StockCode, ComponentStockCode, Quantity, UnitCode) VALUES "
                       "('FG-1', 'SA-2', 2, 'PCS'), ('FG-1', 'B-4', 1, 'PCS'), ('SA-2', 'B-4', 3, 'PCS'), "
                       "('LOOP-1', 'LOOP-2', 1, 'PCS'), ('LOOP-2', 'LOOP-1', 1, 'PCS'), "
                       "('T', 'A', 2, 'PCS'), ('T', 'B', 3, 'PCS'), ('A', 'P', 5, 'PCS'), ('B', 'P', 7, 'PCS')"),
        QStringLiteral("INSERT INTO dbo.ProductionBOM (BOMCode, BOMDescription, StockCode) VALUES ('B1', 'Old', 'FG-1')"),
        QStringLiteral("INSERT INTO dbo.ProductionBOMDetail (BOMCode, ID, PARENT, StockCode) VALUES ('B1', 1, NULL, 'FG-1')"),
    };
}

struct FormFixture : ModuleFixture {
    // The tree file lives in dir, a fresh temporary directory, so each fixture starts from its own
    // file. The stock code is set before show; the tests expect the stored tree to be ready right
    // after show, with no call to explode.
    explicit FormFixture(const QString& part) : ModuleFixture(treeRows())
    {
        EngineeringHandlers::bind(*module);
        tree = std::make_unique<BomTreeData>(dir.filePath(BomTreeData::fileName()));
        form = std::make_unique<TBOMTreeForm>(*module, *tree, messages);
        form->setStockCode(part);
        form->resize(900, 700);
    }
    void show()
    {
        form->show();
        // A failed QVERIFY here returns only from show, but the failure is still recorded against
        // the running test.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    QStringList storedTree()
    {
        // A second BomTreeData on the same path reports what was written to the file, not the
        // form's in-memory table. Each node becomes id<parent code 'name', for example 3<1 SA-2
        // 'SA-2 Side [Q:2 Pieces] (LT:2)', and the root shows parent 0.
        BomTreeData reread(tree->filePath());
        QStringList rows;
        for (const BomNode& node : reread.nodes()) {
            rows << QStringLiteral("%1<%2 %3 '%4'").arg(node.id).arg(node.parent).arg(node.stockCode, node.name);
        }
        return rows;
    }

    // Declaration order sets destruction order: form first, then tree, then prompter, then dir.
    // The form therefore goes before the tree it was given, and the directory is removed last.
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<BomTreeData> tree;
    std::unique_ptr<TBOMTreeForm> form;
};

// Fakes a drag of box dragged onto box target at the point viewportPosition gives for the target.
// The payload is the dragged id as decimal text under OrgChart::mimeType(), and the enter event is
// sent before the drop, as in a real drag.
void dropOn(OrgChart& chart, int dragged, int target)
{
    QMimeData data;
    data.setData(OrgChart::mimeType(), QByteArray::number(dragged));
    const QPoint at = chart.viewportPosition(target);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart.viewport(), &enter);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart.viewport(), &drop);
}

// Cells are joined with |, and a cell without an item counts as empty, so a row such as
// 1|A|Arm|5||A → P keeps its blank fifth column.
QStringList tableRows(const QTableWidget& table)
{
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column) {
            cells << (table.item(row, column) ? table.item(row, column)->text() : QString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

void BomTreeFormTest::showsTheTreeAsChartAndGridInStep()
{
    FormFixture f(QStringLiteral("FG-1"));
    f.show();
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Torvel Production Control 2.0"));
    // 1 FG-1; 2 B-4; 3 SA-2; 4 B-4 under SA-2.
    QCOMPARE(f.storedTree(), (QStringList{QStringLiteral("1<0 FG-1 'FG-1 Frame'"),
                                          QStringLiteral("2<1 B-4 'B-4 Bolt [Q:1 Pieces] (LT:4)'"),
                                          QStringLiteral("3<1 SA-2 'SA-2 Side [Q:2 Pieces] (LT:2)'"),
                                          QStringLiteral("4<3 B-4 'B-4 Bolt [Q:3 Pieces] (LT:4)'")}));
    // B-4 takes ID 2 ahead of SA-2, although FG-1's SA-2 row was inserted first. The root's name
    // carries no [Q:…] part, while each child shows its quantity per parent, the unit name and its
    // lead time.
    OrgChart* chart = f.form->chart();
    QCOMPARE(chart->nodeCount(), 4);
    // Box 4, the B-4 under SA-2, is drawn wholly below box 3, so deeper levels sit lower on the
    // chart.
    QVERIFY(chart->nodeRect(4).top() > chart->nodeRect(3).bottom());

    auto* view = f.form->grid()->findChild<QTreeView*>();
    QVERIFY(view);
    QStringList visible;
    // Only the columns the view leaves visible are collected, in model order.
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        if (!view->isColumnHidden(column)) {
            visible << view->model()->headerData(column, Qt::Horizontal).toString();
        }
    }
    QCOMPARE(visible, (QStringList{QStringLiteral("Level"), QStringLiteral("Stock Code"), QStringLiteral("Description"),
                                   QStringLiteral("Quantity"), QStringLiteral("Unit of Mea."), QStringLiteral("Exploded"),
                                   QStringLiteral("Lead Time"), QStringLiteral("LT Cumulative")}));

    // Clicking a box moves the grid; moving the grid selects the box.
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->viewportPosition(4));
    // ID 4's QuantityExploded of 6 is 2 SA-2 per FG-1 times 3 B-4 per SA-2.
    QCOMPARE(f.tree->BOMTreeTable->value(u"ID").toInt(), 4);
    QCOMPARE(f.tree->BOMTreeTable->value(u"QuantityExploded").toDouble(), 6.0);
    // Moving the table's current row to node 2 makes the chart select box 2, the reverse of the
    // click above.
    f.tree->BOMTreeTable->locate(2);
    QCOMPARE(chart->currentNode(), 2);
}

void BomTreeFormTest::partWithoutComponentsShowsAnEmptyTree()
{
    FormFixture f(QStringLiteral("FG-1"));
    f.show();
    // The FG-1 tree is shown first, so the checks below prove the old boxes are cleared rather
    // than never drawn.
    QCOMPARE(f.form->chart()->nodeCount(), 4);
    f.form->setStockCode(QStringLiteral("LONE"));
    f.form->explode();
    // After the message for LONE, the chart, the working table and the stored file must all end up
    // empty.
    QCOMPARE(f.prompter.messages, QStringList{QStringLiteral("LONE has no components.")});
    QCOMPARE(f.form->chart()->nodeCount(), 0);
    QVERIFY(f.tree->BOMTreeTable->isEmpty());
    QVERIFY(f.storedTree().isEmpty());
}

void BomTreeFormTest::cycleIsNamedByItsPath()
{
    FormFixture f(QStringLiteral("LOOP-1"));
    f.show();
    // The path in the message runs from the root down to the repeated part. The repeated LOOP-1 is
    // still stored as node 3, marked (cycle), with nothing below it.
    QCOMPARE(f.prompter.messages,
             QStringList{QStringLiteral("A part contains itself: LOOP-1 \u2192 LOOP-2 \u2192 LOOP-1. The tree stops there.")});
    QCOMPARE(f.storedTree(), (QStringList{QStringLiteral("1<0 LOOP-1 'LOOP-1 Loop one'"),
                                          QStringLiteral("2<1 LOOP-2 'LOOP-2 Loop two [Q:1 Pieces] (LT:0)'"),
                                          QStringLiteral("3<2 LOOP-1 'LOOP-1 Loop one [Q:1 Pieces] (LT:0) (cycle)'")}));
    // The cycle box gets a light red fill, QColor(255, 128, 128).
    QCOMPARE(f.form->chart()->node(3)->fill, QColor(255, 128, 128));
}

void BomTreeFormTest::chartEditsGoIntoTheWorkingTable()
{
    FormFixture f(QStringLiteral("FG-1"));
    f.show();
    OrgChart* chart = f.form->chart();
    // Drag B-4 (2) onto SA-2 (3).
    dropOn(*chart, 2, 3);
    // After the drop, node 2's parent is 3 in both the chart and the file, and its stored level
    // becomes 2, matching its new depth.
    QCOMPARE(chart->node(2)->parent, 3);
    QStringList stored = f.storedTree();
    QCOMPARE(stored.at(1), QStringLiteral("2<3 B-4 'B-4 Bolt [Q:1 Pieces] (LT:4)'"));
    QCOMPARE(BomTreeData(f.tree->filePath()).nodes().at(1).level, 2);

    // Double-clicking box 4 opens an in-place QLineEdit named OrgChartCaptionEditor. Return
    // commits the text, which replaces the whole name, quantity and lead-time suffix included.
    QTest::mouseDClick(chart->viewport(), Qt::LeftButton, {}, chart->viewportPosition(4));
    auto* editor = chart->viewport()->findChild<QLineEdit*>(QStringLiteral("OrgChartCaptionEditor"));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Bolt M8"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(f.storedTree().at(3), QStringLiteral("4<3 B-4 'Bolt M8'"));

    // Delete removes the box and everything below it from the table.
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->viewportPosition(3));
    QTest::keyClick(chart, Qt::Key_Delete);
    QCOMPARE(f.storedTree(), QStringList{QStringLiteral("1<0 FG-1 'FG-1 Frame'")});
    QCOMPARE(chart->nodeCount(), 1);
}

void BomTreeFormTest::saveAsCustomCopiesAllOrNothing_data()
{
    // answers feed the input dialogs in order. refuseDetailInsert counts detail inserts from 1.
    // headers and details are the row counts expected for code afterwards.
    QTest::addColumn<QStringList>("answers");     // code, description; "<cancel>" cancels
    QTest::addColumn<int>("refuseDetailInsert");  // the detail insert a guard refuses, 0 for none
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("headers");
    QTest::addColumn<int>("details");

    QTest::newRow("new code: header and every node") << QStringList{QStringLiteral("NEW1"), QStringLiteral("Frame v2")} << 0
                                                      << QStringList{} << QStringList{} << QStringLiteral("NEW1") << 1 << 4;
    // Cancelling only the description still saves both the header and all four nodes.
    QTest::newRow("description cancelled: still saved") << QStringList{QStringLiteral("NEW2"), QStringLiteral("<cancel>")}
                                                         << 0 << QStringList{} << QStringList{} << QStringLiteral("NEW2")
                                                         << 1 << 4;
    // Cancelling the code ends the save before the description is asked for, so NEW3 is checked
    // only to be absent.
    QTest::newRow("code cancelled: nothing") << QStringList{QStringLiteral("<cancel>")} << 0 << QStringList{}
                                              << QStringList{} << QStringLiteral("NEW3") << 0 << 0;
    // B1 exists from treeRows, so the counts of 1 are its existing header and detail, unchanged.
    QTest::newRow("existing code: said, nothing added")
        << QStringList{QStringLiteral("B1"), QStringLiteral("Again")} << 0
        << QStringList{QStringLiteral("A custom BOM with the code B1 exists.")} << QStringList{} << QStringLiteral("B1") << 1
        << 1;
    // An empty code fails the required-field check and is reported through errors, not messages.
    QTest::newRow("empty code: required field, nothing written")
        << QStringList{QString(), QStringLiteral("No code")} << 0 << QStringList{}
        << QStringList{QStringLiteral("Field 'BOMCode' must have a value")} << QString() << 0 << 0;
    // Refusing the third detail aborts the save. The counts of 0 show that the header and the
    // first two details were not kept either.
    QTest::newRow("guard refuses the third node: no half BOM")
        << QStringList{QStringLiteral("HALF"), QStringLiteral("Half")} << 3 << QStringList{} << QStringList{}
        << QStringLiteral("HALF") << 0 << 0;
}

void BomTreeFormTest::saveAsCustomCopiesAllOrNothing()
{
    QFETCH(QStringList, answers);
    QFETCH(int, refuseDetailInsert);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, errors);
    QFETCH(QString, code);
    QFETCH(int, headers);
    QFETCH(int, details);
    FormFixture f(QStringLiteral("FG-1"));
    f.show();
    int inserts = 0;
    // The hook counts every detail insert and aborts quietly on the refuseDetailInsert-th one;
    // with 0 the counter, which starts at 1, never matches.
    f.module->engineering().BOMDetailTable->beforeInsert.add([&] {
        if (++inserts == refuseDetailInsert) {
            abortQuietly();
        }
    });
    QStringList titles;
    // A dialog that is not a QInputDialog, or any dialog after the answers run out, is rejected.
    // Otherwise the title and label are recorded, "<cancel>" rejects, and any other answer is
    // typed over the line edit's text before the dialog is accepted.
    f.prompter.onExec = [&](QDialog& dialog) {
        auto* box = qobject_cast<QInputDialog*>(&dialog);
        if (!box || answers.isEmpty()) {
            return int(QDialog::Rejected);
        }
        titles << box->windowTitle() + QLatin1Char('/') + box->labelText();
        const QString answer = answers.takeFirst();
        if (answer == QLatin1String("<cancel>")) {
            return int(QDialog::Rejected);
        }
        auto* edit = box->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, answer);
        return int(QDialog::Accepted);
    };
    f.form->findChild<QPushButton*>(QStringLiteral("SaveCustomBtn"))->click();
    // The code prompt always comes first; the description prompt is checked only when the save got
    // that far.
    QVERIFY(!titles.isEmpty());
    QCOMPARE(titles.first(), QStringLiteral("Input a BOM Code/BOM Code"));
    if (titles.size() > 1) {
        QCOMPARE(titles.at(1), QStringLiteral("Input BOM description/Description"));
    }
    QCOMPARE(f.prompter.messages, messages);
    QCOMPARE(f.prompter.errors, errors);
    Connection& db = f.db.connection();
    QCOMPARE(countWhere(db, QStringLiteral("dbo.ProductionBOM"), QStringLiteral("BOMCode"), code), headers);
    QCOMPARE(countWhere(db, QStringLiteral("dbo.ProductionBOMDetail"), QStringLiteral("BOMCode"), code), details);
    // The total is B1's one existing detail plus the new ones, except for code B1, where details
    // already counts that row: 1+4=5 for a new code, 1 for B1.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM dbo.ProductionBOMDetail")).toInt(), 1 + (code == QLatin1String("B1") ? 0 : details));
    if (details == 4) {
        // Exactly one copied node is B-4 under SA-2. It has PARENT 3, Level 2, QuantityExploded 6
        // (2×3), no [Order] and WIDTH 90.
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM dbo.ProductionBOMDetail WHERE BOMCode = :C AND [Order] IS NULL "
                                           "AND QuantityExploded = 6 AND PARENT = 3 AND Level = 2 AND WIDTH = 90"),
                        {{QStringLiteral(":C"), code}})
                     .toInt(),
                 1);
        // The new BOM is the current one on "Custom BOM Archives".
        QCOMPARE(f.module->engineering().BOMTable->value(u"BOMCode").toString(), code);
        QCOMPARE(f.module->engineering().BOMDetailTable->rowCount(), 4);
    } else {
        // On failure no header for the code can be located, except B1, which already existed; an
        // empty code is looked up as "-" instead. The BOM table must also not be left in editing
        // state.
        QVERIFY(!f.module->engineering().BOMTable->locate(code.isEmpty() ? QStringLiteral("-") : code) || code == QLatin1String("B1"));
        QVERIFY(!f.module->engineering().BOMTable->isEditing());
    }
}

void BomTreeFormTest::whereUsedFollowsEveryPathUp()
{
    // T holds A twice and B three times; A holds P five times, B seven times.
    FormFixture f(QStringLiteral("P"));
    f.show();
    // P itself has no components, so the explosion message still appears while the where-used
    // grids fill.
    QCOMPARE(f.prompter.messages, QStringList{QStringLiteral("P has no components.")});
    // Quantities multiply along each path: T→A→P gives 2×5=10 and T→B→P gives 3×7=21. Only the
    // level-2 rows carry Yes in the fifth column.
    QCOMPARE(tableRows(*f.form->whereUsedGrid()),
             (QStringList{QStringLiteral("1|A|Arm|5||A \u2192 P"), QStringLiteral("1|B|Base|7||B \u2192 P"),
                          QStringLiteral("2|T|Top|10|Yes|T \u2192 A \u2192 P"),
                          QStringLiteral("2|T|Top|21|Yes|T \u2192 B \u2192 P")}));
    // The totals grid lists only T, summing both of its paths: 10+21=31.
    QCOMPARE(tableRows(*f.form->whereUsedTotalsGrid()), QStringList{QStringLiteral("T|Top|31")});
}

void BomTreeFormTest::exportRowsIndentAndFlatten()
{
    FormFixture f(QStringLiteral("FG-1"));
    BomExplosion explosion;
    // The explosion is built straight from the connection, without showing the form.
    TORVEL_VERIFY_SQL(explosion = BomExplosion::explode(f.db.connection(), QStringLiteral("FG-1")));
    auto lines = [](const BomExportTable& table) {
        QStringList result{table.headers.join(QLatin1Char('|'))};
        for (const QVariantList& row : table.rows) {
            QStringList cells;
            for (const QVariant& value : row) {
                cells << value.toString();
            }
            result << cells.join(QLatin1Char('|'));
        }
        return result;
    };
    // Indented rows put two spaces per level before the stock code, and the root's Exploded cell
    // is blank. LT Cumulative adds each lead time to its parent's: 1+2=3 for SA-2, and 3+4=7 for
    // the B-4 below it. The flattened table checked next leaves out the root.
    QCOMPARE(lines(BomExportRows::indented(explosion.nodes)),
             (QStringList{QStringLiteral("Level|Stock Code|Description|Quantity|Unit|Exploded|Lead Time|LT Cumulative"),
                          QStringLiteral("0|FG-1|Frame|1|PCS||1|1"), QStringLiteral("1|  B-4|Bolt|1|PCS|1|4|5"),
                          QStringLiteral("1|  SA-2|Side|2|PCS|2|2|3"), QStringLiteral("2|    B-4|Bolt|3|PCS|6|4|7")}));
    // B-4 once directly and three times in each of the two SA-2: 1 + 6.
    QCOMPARE(lines(BomExportRows::flattened(explosion.nodes)),
             (QStringList{QStringLiteral("Stock Code|Description|Total Quantity|Unit"), QStringLiteral("B-4|Bolt|7|PCS"),
                          QStringLiteral("SA-2|Side|2|PCS")}));
}

void BomTreeFormTest::exportWritesTheChosenTable()
{
    FormFixture f(QStringLiteral("FG-1"));
    f.show();
    QTemporaryDir out;
    // The input choice is set to Flattened BOM. The file dialog then gets the CSV filter and a
    // name without an extension.
    f.prompter.onExec = [&](QDialog& dialog) {
        if (auto* choice = qobject_cast<QInputDialog*>(&dialog)) {
            choice->setTextValue(QStringLiteral("Flattened BOM"));
            return int(QDialog::Accepted);
        }
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectNameFilter(QStringLiteral("CSV (*.csv)"));
            files->selectFile(out.filePath(QStringLiteral("frame")));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    f.form->findChild<QPushButton*>(QStringLiteral("ExportBtn"))->click();
    QCOMPARE(f.prompter.dialogs, (QStringList{QStringLiteral("Export"), QStringLiteral("Export")}));
    // The file is expected at frame.csv, so the .csv suffix is added to the chosen name.
    QFile csv(out.filePath(QStringLiteral("frame.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Line endings are turned into \n, so the comparison holds whether \r\n or \n was written.
    QCOMPARE(QString::fromUtf8(csv.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
             QStringLiteral("Stock Code,Description,Total Quantity,Unit\nB-4,Bolt,7,PCS\nSA-2,Side,2,PCS\n"));
}

void BomTreeFormTest::printsChartAndGridOnLetterLandscape()
{
    FormFixture f(QStringLiteral("FG-1"));
    f.show();
    const BomTreePrintout printout(*f.form->chart(), *f.form->grid(), QStringLiteral("FG-1"));
    // A small chart fits one page at full size; a very wide one is tiled.
    const BomTreePrintout::ChartPages small = printout.chartPages(QSizeF(960, 700));
    QCOMPARE(small.scale, 1.0);
    QCOMPARE(small.columns * small.rows, 1);
    const BomTreePrintout::ChartPages tiny = printout.chartPages(QSizeF(40, 30));
    QCOMPARE(tiny.scale, BomTreePrintout::SmallestScale);
    QVERIFY(tiny.columns * tiny.rows > 1);

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // setUpPrinter sets the page layout checked below; the PDF format and file name are set after
    // it.
    BomTreePrintout::setUpPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("bom.pdf")));
    printout.print(printer);
    const QPageLayout layout = printer.pageLayout();
    QCOMPARE(layout.pageSize().id(), QPageSize::Letter);
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(layout.margins(QPageLayout::Inch), QMarginsF(0.5, 0.5, 0.5, 0.5));
    QFile pdf(dir.filePath(QStringLiteral("bom.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // The chart page and the grid's page.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

void BomTreeFormTest::rowsDrawAsTheirSettingsSay_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("align");
    QTest::addColumn<int>("drawnWidth");   // 0: the chart's default
    QTest::addColumn<int>("drawnHeight");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("alignment");
    // The rows cover the size cutoff: width 50 sends both sizes to 0 even with height 12, width 51
    // keeps height 200, and width 120 keeps height 0. They also check names in any case, such as
    // diamond and RIGHT, and the fallback for an unknown type and an empty align.
    QTest::newRow("defaults") << 90 << 70 << QStringLiteral("Rectangle") << QStringLiteral("Center") << 90 << 70
                              << int(OrgChartNode::Shape::Rectangle) << int(Qt::AlignHCenter);
    QTest::newRow("50 and less take the default size")
        << 50 << 12 << QStringLiteral("diamond") << QStringLiteral("RIGHT") << 0 << 0 << int(OrgChartNode::Shape::Diamond)
        << int(Qt::AlignRight);
    QTest::newRow("51 is the box's own") << 51 << 200 << QStringLiteral("Round Rect") << QStringLiteral("Left") << 51 << 200
                                         << int(OrgChartNode::Shape::RoundRect) << int(Qt::AlignLeft);
    QTest::newRow("unknown names give the first") << 120 << 0 << QStringLiteral("Hexagon") << QString() << 120 << 0
                                                  << int(OrgChartNode::Shape::Rectangle) << int(Qt::AlignLeft);
}

void BomTreeFormTest::rowsDrawAsTheirSettingsSay()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, type);
    QFETCH(QString, align);
    QFETCH(int, drawnWidth);
    QFETCH(int, drawnHeight);
    QFETCH(int, shape);
    QFETCH(int, alignment);
    BomNode node;
    node.id = 1;
    node.width = width;
    node.height = height;
    node.type = type;
    node.align = align;
    // A color of 255 is expected to come out as QColor(255, 0, 0).
    node.color = 255;
    const OrgChartNode drawn = BomChartNode::fromNode(node);
    QCOMPARE(drawn.width, drawnWidth);
    QCOMPARE(drawn.height, drawnHeight);
    QCOMPARE(int(drawn.shape), shape);
    QCOMPARE(int(drawn.textAlignment), alignment);
    QCOMPARE(drawn.fill, QColor(255, 0, 0));
    OrgChart chart;
    chart.setNodes({drawn});
    // A drawn size of 0 means the chart's default, which the expected rectangle spells out as
    // 90×70.
    QCOMPARE(chart.nodeRect(1).size(), QSizeF(drawnWidth ? drawnWidth : 90, drawnHeight ? drawnHeight : 70));
}

// QTEST_MAIN supplies main(). The .moc include provides the meta-object for the Q_OBJECT test
// class declared in this .cpp.
QTEST_MAIN(BomTreeFormTest)
#include "tst_BomTreeForm.moc"
