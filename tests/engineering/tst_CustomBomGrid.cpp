// The node grid of "Custom BOM Archives": its row indicator and the editors
// of the drawing settings (colour dialog, lists of names), typed and chosen
// through the grid and read back from the database.
#include "EngineeringFixture.h"

#include "resources/ScreenTestSupport.h"

#include "engineering/CustomBomScreen.h"
#include "support/ScriptedPrompter.h"
#include "widgets/DataGrid.h"
#include "widgets/GridIndicatorColumn.h"
#include "widgets/GridTreeView.h"
#include "widgets/GridViewModel.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// The screen on BOM B1 (nodes 1, 2, 3), shown so its grid can be clicked.
struct BomGridScreen {
    // Members are built in declaration order, so f (declared first) exists before screen takes
    // f.module; swapping the two fields would hand the screen an unbuilt fixture. B1 is located
    // only after the screen is shown, and the grid and its view are looked up by object name
    // afterwards.
    explicit BomGridScreen(const QString& level = QStringLiteral("Insert/Delete")) : f(level), screen(*f.module)
    {
        screen.resize(1100, 700);
        screen.show();
        f.data().BOMTable->locate(QStringLiteral("B1"));
        grid = named<DataGrid>(screen, QStringLiteral("BOMNodeGrid"));
        tree = grid->view();
    }

    // The node lines of the located BOM, that is, B1's nodes once the constructor has run.
    TableCursor& nodes() { return *f.data().BOMDetailTable; }

    // Scans the grid's source rows for the one whose ID column holds id, then maps that source row
    // and the field's column into the view model. For example, cell(3, "Quantity") finds the row
    // with ID 3. If no row has the id, it returns an invalid index.
    QModelIndex cell(int id, const QString& field)
    {
        const int idColumn = grid->columnOf(u"ID");
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->valueAt(row, idColumn).toInt() == id) {
                return grid->viewModel()->indexOfSourceRow(row, grid->columnOf(field));
            }
        }
        return {};
    }

    // Double-clicks a cell (its column shown first, as the field chooser would).
    void openEditor(const QModelIndex& index)
    {
        // The column is shown first so the cell has an area on screen. The single click makes the
        // cell current before the double click asks for its editor. Both use the cell's centre in
        // viewport coordinates, which are the coordinates visualRect returns.
        grid->showColumn(index.column());
        tree->scrollTo(index);
        const QPoint centre = tree->visualRect(index).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
    }

    // The indicator's height of a row's middle.
    int indicatorY(int id)
    {
        // The cell centre is in the tree viewport's coordinates. It is mapped through global
        // coordinates into the indicator's own, so the y can be passed to markAt or used for a
        // click on the indicator. This relies on the indicator sitting beside the tree on the same
        // rows.
        const QPoint centre = tree->visualRect(cell(id, QStringLiteral("ID"))).center();
        return grid->rowIndicator()->mapFromGlobal(tree->viewport()->mapToGlobal(centre)).y();
    }

    // Reads the value straight from the table, not through the cursor, so it shows only what was
    // actually posted. The column name is spliced into the SQL, and the id is bound.
    QVariant stored(const QString& column, int id)
    {
        return scalar(f.connection(),
                      QStringLiteral("SELECT %1 FROM dbo.ProductionBOMDetail WHERE BOMCode = 'B1' AND ID = :ID").arg(column),
                      {{QStringLiteral(":ID"), id}});
    }

    EngineeringFixture f;
    CustomBomScreen screen;
    // Set in the constructor; they stay null only if the constructor has not run.
    DataGrid* grid = nullptr;
    GridTreeView* tree = nullptr;
};
} // namespace

class CustomBomGridTest : public QObject {
    Q_OBJECT
private slots:
    void rowIndicatorMarksTheCurrentNode();
    void namesChosenFromTheirLists_data();
    void namesChosenFromTheirLists();
    void colourChosenInTheColourDialog_data();
    void colourChosenInTheColourDialog();
};

void CustomBomGridTest::rowIndicatorMarksTheCurrentNode()
{
    ScriptedPrompter prompter;
    BomGridScreen s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.screen));
    GridIndicatorColumn* indicator = s.grid->rowIndicator();
    QVERIFY(indicator);
    QVERIFY(indicator->isVisible());
    // The indicator lies wholly left of the tree, so a height taken from a tree row falls on that
    // row's mark.
    QVERIFY(indicator->geometry().right() < s.tree->geometry().left());

    // Clicks the middle of the indicator at node 3's height; the cursor must follow to node 3.
    QTest::mouseClick(indicator, Qt::LeftButton, {}, QPoint(indicator->width() / 2, s.indicatorY(3)));
    QCOMPARE(s.nodes().value(u"ID").toInt(), 3);
    QCOMPARE(indicator->markAt(s.indicatorY(3)), GridIndicatorColumn::Mark::Current);
    // Only the current row carries a mark; node 2 shows none.
    QCOMPARE(indicator->markAt(s.indicatorY(2)), GridIndicatorColumn::Mark::None);

    // Typing into the row marks it as being edited until it is stored.
    const QModelIndex quantity = s.cell(3, QStringLiteral("Quantity"));
    s.openEditor(quantity);
    auto* editor = s.tree->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "4");
    // A single keystroke is enough to turn the mark from Current to Pending before anything is
    // stored.
    QCOMPARE(indicator->markAt(s.indicatorY(3)), GridIndicatorColumn::Mark::Pending);
    QTest::keyClick(editor, Qt::Key_Return);   // the grid takes the value once the key is handled
    QTRY_COMPARE(s.nodes().state(), TableCursor::State::Browse);
    // After the post the mark returns to Current, and the table holds 4.
    QCOMPARE(indicator->markAt(s.indicatorY(3)), GridIndicatorColumn::Mark::Current);
    QCOMPARE(s.stored(QStringLiteral("Quantity"), 3).toDouble(), 4.0);
    QVERIFY(prompter.errors.isEmpty());
}

void CustomBomGridTest::namesChosenFromTheirLists_data()
{
    // Each row holds a field, the start of a name typed into the open list, the full name that
    // must be picked, and the exact list the editor must offer, in order. For example, "Ell" picks
    // "Ellipse".
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("choices");
    QTest::newRow("shape") << "TYPE" << "Ell" << "Ellipse"
                           << QStringList{"Rectangle", "Round Rect", "Ellipse", "Diamond"};
    QTest::newRow("text alignment") << "ALIGN" << "Ri" << "Right" << QStringList{"Left", "Center", "Right"};
    QTest::newRow("image alignment")
        << "IMAGEALIGN" << "Bottom-C" << "Bottom-Center"
        << QStringList{"None",      "Left-Top",   "Left-Center", "Left-Bottom", "Right-Top",     "Right-Center", "Right-Bottom",
                       "Top-Left",  "Top-Center", "Top-Right",   "Bottom-Left", "Bottom-Center", "Bottom-Right"};
}

void CustomBomGridTest::namesChosenFromTheirLists()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QStringList, choices);
    ScriptedPrompter prompter;
    BomGridScreen s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.screen));
    // Node 2's cell in the given field.
    s.openEditor(s.cell(2, field));
    auto* combo = s.tree->findChild<QComboBox*>(QStringLiteral("lookupEditor"));
    QVERIFY(combo);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) {
        offered.append(combo->itemText(i));
    }
    // The items are compared as an ordered list, so both a missing name and a change of order
    // fail.
    QCOMPARE(offered, choices);

    // Open the list, type the start of a name, Enter.
    QTest::keyClick(combo, Qt::Key_F4);
    QTRY_VERIFY(combo->view()->isVisible());
    // The popup's item view searches its items by the typed prefix, and Return then takes the
    // found item.
    QTest::keyClicks(combo->view(), typed);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    // The choice sits in the cursor in Edit state and is not yet stored; the grid's own Return
    // posts it.
    QCOMPARE(s.nodes().state(), TableCursor::State::Edit);
    QCOMPARE(s.nodes().value(field).toString(), chosen);
    QTest::keyClick(s.tree, Qt::Key_Return);   // Enter on the grid stores the row
    QCOMPARE(s.nodes().state(), TableCursor::State::Browse);
    QCOMPARE(s.stored(field, 2).toString(), chosen);
    // The grid cell shows the stored name, not an index into the list.
    QCOMPARE(s.cell(2, field).data().toString(), chosen);
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

void CustomBomGridTest::colourChosenInTheColourDialog_data()
{
    QTest::addColumn<QString>("level");
    // Columns: the access level, the colour accepted in the dialog, the integer expected in COLOR
    // afterwards, and how many dialogs open.
    QTest::addColumn<QColor>("chosen");   // invalid: the dialog is cancelled
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("red") << "Insert/Delete" << QColor(255, 0, 0) << QVariant(255) << 1;
    // The colour is stored with red in the lowest byte and blue in the highest: QColor(0x12, 0x34,
    // 0x56) becomes 0x563412. Red 255 becomes 255, and white becomes 16777215.
    QTest::newRow("red, green and blue in their bytes")
        << "Update" << QColor(0x12, 0x34, 0x56) << QVariant(0x563412) << 1;
    QTest::newRow("white") << "Insert/Delete" << QColor(Qt::white) << QVariant(16777215) << 1;
    // When the dialog is cancelled or the edit is refused, COLOR keeps the 16711680 that the test
    // writes before opening the editor.
    QTest::newRow("cancelled") << "Insert/Delete" << QColor() << QVariant(16711680) << 1;
    QTest::newRow("edit refused") << "Read only" << QColor(255, 0, 0) << QVariant(16711680) << 0;
}

void CustomBomGridTest::colourChosenInTheColourDialog()
{
    QFETCH(QString, level);
    QFETCH(QColor, chosen);
    QFETCH(QVariant, stored);
    QFETCH(int, dialogs);
    ScriptedPrompter prompter;
    BomGridScreen s(level);
    QVERIFY(QTest::qWaitForWindowExposed(&s.screen));
    // Node 2 is blue: 255 in its third byte.
    execSql(s.f.connection(), {"UPDATE dbo.ProductionBOMDetail SET COLOR = 16711680 WHERE BOMCode = 'B1' AND ID = 2"});
    QVERIFY(s.nodes().refresh());
    QColor offered;
    // Stands in for running any dialog. A dialog that is not a colour dialog is rejected. The
    // colour it opens with is recorded before anything changes. An invalid chosen colour makes the
    // dialog cancel; otherwise the chosen colour is set and the dialog accepted.
    prompter.onExec = [&](QDialog& dialog) {
        auto* colours = qobject_cast<QColorDialog*>(&dialog);
        if (!colours) {
            return int(QDialog::Rejected);
        }
        offered = colours->currentColor();
        if (!chosen.isValid()) {
            return int(QDialog::Rejected);
        }
        colours->setCurrentColor(chosen);
        return int(QDialog::Accepted);
    };

    s.openEditor(s.cell(2, QStringLiteral("COLOR")));
    auto* button = s.tree->findChild<QToolButton*>(QStringLiteral("colorEditor"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // Only the "Read only" row expects no dialog; that level must give the access-denied message
    // instead.
    QCOMPARE(prompter.dialogs.size(), dialogs);
    if (dialogs > 0) {
        // The dialog opens on pure blue: 16711680 is 0xFF0000, whose third byte, 255, is read as
        // blue.
        QCOMPARE(offered, QColor(0, 0, 255));
    } else {
        QCOMPARE(prompter.messages, QStringList{s.f.messages.text(u"StrAccessdenied")});
    }
    // Return on the grid stores the row in every case, including the cases where nothing was
    // chosen.
    QTest::keyClick(s.tree, Qt::Key_Return);
    QCOMPARE(s.nodes().state(), TableCursor::State::Browse);
    QCOMPARE(s.stored(QStringLiteral("COLOR"), 2).toInt(), stored.toInt());
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

QTEST_MAIN(CustomBomGridTest)
#include "tst_CustomBomGrid.moc"
