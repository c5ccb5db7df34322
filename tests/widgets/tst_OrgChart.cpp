/*
 * Tests OrgChart, which lays out boxes as trees with children below their parent, and how the user
 * works with it: collapsing, re-parenting by drag and drop, in-place caption editing, key requests
 * and zoom. The layout test builds random forests from a fixed seed. It checks every box for its
 * size, for overlap with every other box and for being centred over its children. The other tests
 * use the six-box sample and reach boxes through viewportPosition, which gives a node's point on
 * the viewport, so that clicks and drops hit the intended box.
 */
#include "widgets/OrgChart.h"
#include "widgets/OrgChartLayout.h"

#include <QLineEdit>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace torvel;

class OrgChartTest : public QObject {
    Q_OBJECT
private slots:
    void layoutKeepsBoxesApartAndParentsCentred_data();
    void layoutKeepsBoxesApartAndParentsCentred();
    void collapsedBoxesHideTheirChildren();
    void droppingABoxOnAnotherMakesItAChild();
    void captionIsEditedInPlace();
    void keysAskToInsertAndDelete();
    void ctrlWheelZoomsAndFitShowsAll();
};

namespace {

// A forest of `count` boxes of assorted sizes: each box's parent is one of
// the `fanIn` boxes made just before it (0 for a root), so trees are deep
// when fanIn is small and bushy when it is large.
std::vector<OrgChartNode> forest(int count, int fanIn, int roots, quint32 seed)
{
    // A fixed seed gives the same forest on each run, so a failing row can be repeated.
    QRandomGenerator random(seed);
    std::vector<OrgChartNode> nodes;
    for (int id = 1; id <= count; ++id) {
        OrgChartNode node;
        node.id = id;
        // For id 10 and fanIn 2, bounded(2) gives 0 or 1, so the parent is 9 or 8; max keeps it at
        // 1 when id − 1 − offset would fall to 0 or below, so every parent id is lower than its
        // child's.
        node.parent = id <= roots ? 0 : std::max(1, id - 1 - int(random.bounded(fanIn)));
        // order draws from 0 to 4, so siblings often share an order value.
        node.order = int(random.bounded(5));
        node.width = 40 + int(random.bounded(120));
        node.height = 30 + int(random.bounded(60));
        node.text = QString::number(id);
        nodes.push_back(node);
    }
    return nodes;
}

std::vector<OrgChartNode> sample()
{
    // 1 over 2, 3; 2 over 4, 5; 3 over 6.
    std::vector<OrgChartNode> nodes;
    // order equals id, so siblings are ordered by id.
    for (auto [id, parent] : std::initializer_list<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}}) {
        OrgChartNode node;
        node.id = id;
        node.parent = parent;
        node.order = id;
        node.text = QStringLiteral("Box %1").arg(id);
        nodes.push_back(node);
    }
    return nodes;
}

void dropOn(OrgChart& chart, int dragged, int target)
{
    QMimeData data;
    // The payload is the dragged node's id as decimal text under the chart's own MIME type.
    data.setData(OrgChart::mimeType(), QByteArray::number(dragged));
    const QPointF at = chart.viewportPosition(target);
    // Enter, move and drop are sent in turn, all at the target's point, as a real drag would
    // deliver them.
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart.viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart.viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart.viewport(), &drop);
}

} // namespace

void OrgChartTest::layoutKeepsBoxesApartAndParentsCentred_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("fanIn");
    QTest::addColumn<int>("roots");
    QTest::newRow("deep chain-like tree") << 300 << 2 << 1;
    QTest::newRow("bushy tree") << 400 << 40 << 1;
    QTest::newRow("several roots") << 300 << 12 << 4;
    // A single root with no children is the smallest input; fanIn is never used here, since id 1
    // is a root.
    QTest::newRow("one box") << 1 << 1 << 1;
}

void OrgChartTest::layoutKeepsBoxesApartAndParentsCentred()
{
    QFETCH(int, count);
    QFETCH(int, fanIn);
    QFETCH(int, roots);
    OrgChart chart;
    // The seed is count + fanIn, so each row draws its own forest.
    chart.setNodes(forest(count, fanIn, roots, quint32(count + fanIn)));
    std::vector<QRectF> boxes;
    for (int id = 1; id <= count; ++id) {
        boxes.push_back(chart.nodeRect(id));
        QVERIFY(!boxes.back().isEmpty());
        // Each box keeps the width and height it was given; the layout only places it.
        QCOMPARE(boxes.back().size(), QSizeF(chart.node(id)->width, chart.node(id)->height));
    }
    // Every pair is compared, about 80,000 checks for 400 boxes.
    for (size_t a = 0; a < boxes.size(); ++a) {
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            QVERIFY2(!boxes[a].intersects(boxes[b]), qPrintable(QStringLiteral("%1 and %2 overlap").arg(a + 1).arg(b + 1)));
        }
    }
    // Every parent is centred over its first and last child, above them.
    for (int id = 1; id <= count; ++id) {
        // left and right start beyond any coordinate so the first child sets both; a box with no
        // children leaves left above right and is skipped.
        qreal left = 1e12;
        qreal right = -1e12;
        const QRectF parent = boxes[size_t(id - 1)];
        for (int child = 1; child <= count; ++child) {
            if (chart.node(child)->parent == id) {
                const QRectF box = boxes[size_t(child - 1)];
                // Each child must lie strictly below its parent's bottom edge.
                QVERIFY(box.top() > parent.bottom());
                left = std::min(left, box.center().x());
                right = std::max(right, box.center().x());
            }
        }
        if (left <= right) {
            // The parent's centre must sit midway between the centres of its leftmost and
            // rightmost child, within 0.01.
            QVERIFY2(qAbs(parent.center().x() - (left + right) / 2) < 0.01, qPrintable(QString::number(id)));
        }
    }
}

void OrgChartTest::collapsedBoxesHideTheirChildren()
{
    OrgChart chart;
    chart.resize(600, 400);
    chart.show();
    chart.setNodes(sample());
    // The full size is taken before collapsing, to show the chart narrows once box 2's children
    // are hidden.
    const QSizeF full = chart.chartSize();
    // The button under box 2 collapses it.
    const QRectF box = chart.nodeRect(2);
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {},
                      chart.viewportPosition(2) + QPoint(0, int(box.height() / 2) + 8));
    QVERIFY(!chart.isExpanded(2));
    // Hidden boxes report an empty rect, while box 6 under box 3 keeps its place.
    QVERIFY(chart.nodeRect(4).isEmpty());
    QVERIFY(chart.nodeRect(5).isEmpty());
    QVERIFY(!chart.nodeRect(6).isEmpty());
    QVERIFY(chart.chartSize().width() < full.width());
    chart.fullExpand();
    QVERIFY(!chart.nodeRect(4).isEmpty());
    // Selecting a hidden box opens the boxes above it.
    chart.setExpanded(3, false);
    // Making 6 current expands its ancestor 3 again.
    chart.setCurrentNode(6);
    QVERIFY(chart.isExpanded(3));
}

void OrgChartTest::droppingABoxOnAnotherMakesItAChild()
{
    OrgChart chart;
    chart.resize(800, 500);
    chart.show();
    chart.setNodes(sample());
    QSignalSpy moved(&chart, &OrgChart::nodeMoved);
    // Dropping 2 on 6 emits nodeMoved with the dragged and new parent ids, and the layout is
    // redone so 2 sits below 6.
    dropOn(chart, 2, 6);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0), (QVariantList{2, 6}));
    QCOMPARE(chart.node(2)->parent, 6);
    QVERIFY(chart.nodeRect(2).top() > chart.nodeRect(6).bottom());
    // Onto its own descendant: refused, nothing moves.
    dropOn(chart, 3, 4);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(chart.node(3)->parent, 1);
    // A drag image can be rendered for a box, here box 2 at its new place.
    QVERIFY(!chart.dragImage(2).isNull());
}

void OrgChartTest::captionIsEditedInPlace()
{
    OrgChart chart;
    chart.resize(600, 400);
    chart.show();
    chart.setNodes(sample());
    QSignalSpy edited(&chart, &OrgChart::captionEdited);
    // A double click on a box opens a line edit on the viewport, found here by its object name.
    QTest::mouseDClick(chart.viewport(), Qt::LeftButton, {}, chart.viewportPosition(5));
    auto* editor = chart.viewport()->findChild<QLineEdit*>(QStringLiteral("OrgChartCaptionEditor"));
    QVERIFY(editor);
    // Selecting all first makes the typed text replace the caption instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Gear shaft"));
    // Return commits the edit: captionEdited carries the id and new text, and the node's text is
    // updated as well.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0), (QVariantList{5, QStringLiteral("Gear shaft")}));
    QCOMPARE(chart.node(5)->text, QStringLiteral("Gear shaft"));
}

void OrgChartTest::keysAskToInsertAndDelete()
{
    OrgChart chart;
    chart.show();
    chart.setNodes(sample());
    QSignalSpy inserts(&chart, &OrgChart::insertRequested);
    QSignalSpy deletes(&chart, &OrgChart::deleteRequested);
    QSignalSpy current(&chart, &OrgChart::currentNodeChanged);
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, chart.viewportPosition(3));
    QCOMPARE(chart.currentNode(), 3);
    QCOMPARE(current.last(), QVariantList{3});
    // Insert and Delete only emit requests carrying the current id; the chart itself is left
    // unchanged.
    QTest::keyClick(&chart, Qt::Key_Insert);
    QTest::keyClick(&chart, Qt::Key_Delete);
    QCOMPARE(inserts.count(), 1);
    QCOMPARE(inserts.at(0), QVariantList{3});
    QCOMPARE(deletes.at(0), QVariantList{3});
    // removeNode takes the subtree with it: removing 3 also removes 6, leaving 4 of the 6 boxes,
    // and resets the current node to 0.
    chart.removeNode(3);
    QVERIFY(chart.node(3) == nullptr);
    QVERIFY(chart.node(6) == nullptr);
    QCOMPARE(chart.nodeCount(), 4);
    QCOMPARE(chart.currentNode(), 0);
}

void OrgChartTest::ctrlWheelZoomsAndFitShowsAll()
{
    OrgChart chart;
    chart.resize(400, 300);
    chart.show();
    chart.setNodes(forest(200, 20, 1, 3));
    const QPointF at(100, 100);
    // A delta of 240 is two wheel steps of 120, with Control held so that the wheel zooms.
    QWheelEvent wheel(at, chart.viewport()->mapToGlobal(at), {}, QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(chart.viewport(), &wheel);
    QVERIFY(chart.zoom() > 1.2);
    chart.fitToView();
    const QSizeF shown = chart.chartSize() * chart.zoom();
    // After fitToView the scaled chart fits the viewport within a pixel each way and fills it in
    // at least one direction.
    QVERIFY(shown.width() <= chart.viewport()->width() + 1);
    QVERIFY(shown.height() <= chart.viewport()->height() + 1);
    QVERIFY(shown.width() >= chart.viewport()->width() - 1 || shown.height() >= chart.viewport()->height() - 1);
}

QTEST_MAIN(OrgChartTest)
#include "tst_OrgChart.moc"
