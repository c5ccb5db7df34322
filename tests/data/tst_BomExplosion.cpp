/*
 * Tests the set-based BOM explosion against hand-written expected nodes, against the node-by-node
 * walk on a generated structure, on cycles, on unknown and component-less parts, and through the
 * BomTreeData working table it is saved into. Each test builds a fresh TestDatabase from the
 * shared unit rows plus INSERT statements made by the part and line helpers, runs
 * BomExplosion::explode, and compares nodes in their one-line text form. The table tests reopen
 * the file in a new BomTreeData, so what is compared is what was stored.
 */
#include "BomFixtures.h"
#include "BomNodeWalk.h"

#include "data/BomExplosion.h"
#include "data/BomTreeData.h"
#include "support/ProductionFixture.h"

#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

class BomExplosionTest : public QObject {
    Q_OBJECT
private slots:
    void explodesAsTheWalkDefinesIt_data();
    void explodesAsTheWalkDefinesIt();
    void agreesWithTheNodeByNodeWalkOnAGeneratedStructure();
    void endsOnCyclesAndNamesTheirPath_data();
    void endsOnCyclesAndNamesTheirPath();
    void unknownPartAndPartWithoutComponents();
    void workingTableIsCreatedWhenMissingAndOutlivesItsUser();
    void movingANodeRewritesItsParentAndTheLevelsBelow();
};

namespace {

// One Inventory row; the unit defaults to PCS, and the lead time is written in QString's default
// number form.
QString part(const char* code, const char* name, double leadTime, const char* unit = "PCS")
{
    return QStringLiteral("INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode, LeadTime) VALUES ('%1', '%2', "
                          "'%3', %4)")
        .arg(QLatin1String(code), QLatin1String(name), QLatin1String(unit))
        .arg(leadTime);
}

// One component line from parent to component, with its own unit, defaulting to PCS.
QString line(const char* parent, const char* component, double quantity, const char* unit = "PCS")
{
    return QStringLiteral("INSERT INTO dbo.InventoryComponent (StockCode, ComponentStockCode, Quantity, UnitCode) "
                          "VALUES ('%1', '%2', %3, '%4')")
        .arg(QLatin1String(parent), QLatin1String(component))
        .arg(quantity)
        .arg(QLatin1String(unit));
}

// Captions show quantities with the system locale's decimal point, so "0.5" becomes "0,5" under a
// comma locale and the expected text follows it.
QString decimal(const char* number)
{
    return QString::fromLatin1(number).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

} // namespace

void BomExplosionTest::explodesAsTheWalkDefinesIt_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("expected");

    // Lines are inserted C2 first yet come out C1 first; cumulative lead times add the root's 1,
    // giving 3 and 4.
    QTest::newRow("root plus one level, lines in code order")
        << QStringList{part("P", "Pump", 1), part("C1", "Casing", 2, "KG"), part("C2", "Seal", 3),
                       line("P", "C2", 4), line("P", "C1", 0.5, "KG")}
        << QStringLiteral("P")
        << QStringList{
               QStringLiteral("1<0 L0 O0 P< q1 x lt1 c1 PCS/Pieces 'P Pump'"),
               QStringLiteral("2<1 L1 O1 C1<P q0.5 x0.5 lt2 c3 KG/Kilogram 'C1 Casing [Q:%1 Kilogram] (LT:2)'")
                   .arg(decimal("0.5")),
               QStringLiteral("3<1 L1 O2 C2<P q4 x4 lt3 c4 PCS/Pieces 'C2 Seal [Q:4 Pieces] (LT:3)'"),
           };
    // B's exploded quantity is 3 x 2 = 6 and its cumulative lead time is 4 + 2 + 1 = 7.
    QTest::newRow("two per root of three per A: six, lead times summed")
        << QStringList{part("R", "Robot", 1), part("A", "Arm", 2), part("B", "Bolt", 4), line("R", "A", 2),
                       line("A", "B", 3)}
        << QStringLiteral("R")
        << QStringList{
               QStringLiteral("1<0 L0 O0 R< q1 x lt1 c1 PCS/Pieces 'R Robot'"),
               QStringLiteral("2<1 L1 O1 A<R q2 x2 lt2 c3 PCS/Pieces 'A Arm [Q:2 Pieces] (LT:2)'"),
               QStringLiteral("3<2 L2 O2 B<A q3 x6 lt4 c7 PCS/Pieces 'B Bolt [Q:3 Pieces] (LT:4)'"),
           };
    // S appears once per parent, each copy with its own X: X under A's S gets 5 x 3 x 2 = 30 and
    // cumulative 4 + 3 + 1 = 8, while X under B's S gets 5 x 3 x 1 = 15 and 4 + 3 + 2 = 9. Level 2
    // nodes 4 and 5 come before level 3 nodes 6 and 7.
    QTest::newRow("shared sub-assembly: each use has its own children and path quantities")
        << QStringList{part("R", "Rig", 0), part("A", "Arm", 1), part("B", "Base", 2), part("S", "Sub", 3),
                       part("X", "Pin", 4), line("R", "A", 2), line("R", "B", 1), line("A", "S", 3),
                       line("B", "S", 3), line("S", "X", 5)}
        << QStringLiteral("R")
        << QStringList{
               QStringLiteral("1<0 L0 O0 R< q1 x lt0 c0 PCS/Pieces 'R Rig'"),
               QStringLiteral("2<1 L1 O1 A<R q2 x2 lt1 c1 PCS/Pieces 'A Arm [Q:2 Pieces] (LT:1)'"),
               QStringLiteral("3<1 L1 O2 B<R q1 x1 lt2 c2 PCS/Pieces 'B Base [Q:1 Pieces] (LT:2)'"),
               QStringLiteral("4<2 L2 O3 S<A q3 x6 lt3 c4 PCS/Pieces 'S Sub [Q:3 Pieces] (LT:3)'"),
               QStringLiteral("5<3 L2 O4 S<B q3 x3 lt3 c5 PCS/Pieces 'S Sub [Q:3 Pieces] (LT:3)'"),
               QStringLiteral("6<4 L3 O5 X<S q5 x30 lt4 c8 PCS/Pieces 'X Pin [Q:5 Pieces] (LT:4)'"),
               QStringLiteral("7<5 L3 O6 X<S q5 x15 lt4 c9 PCS/Pieces 'X Pin [Q:5 Pieces] (LT:4)'"),
           };
    // ZZ-9 has no Inventory row: the caption has an empty name between two spaces, its lead time
    // is 0, and the unit still comes from the line.
    QTest::newRow("unknown component: code, empty name, lead time 0")
        << QStringList{part("R", "Rack", 1), line("R", "ZZ-9", 1)} << QStringLiteral("R")
        << QStringList{
               QStringLiteral("1<0 L0 O0 R< q1 x lt1 c1 PCS/Pieces 'R Rack'"),
               QStringLiteral("2<1 L1 O1 ZZ-9<R q1 x1 lt0 c1 PCS/Pieces 'ZZ-9  [Q:1 Pieces] (LT:0)'"),
           };
    // The full caption "LONG " plus 100 letters plus the quantity and lead time suffix is cut to
    // 100 characters, leaving "LONG " and 95 letters with no suffix.
    const QByteArray longName(100, 'N');
    QTest::newRow("caption cut at 100 characters")
        << QStringList{part("R", "Rack", 0), part("LONG", longName.constData(), 0), line("R", "LONG", 1)}
        << QStringLiteral("R")
        << QStringList{
               QStringLiteral("1<0 L0 O0 R< q1 x lt0 c0 PCS/Pieces 'R Rack'"),
               QStringLiteral("2<1 L1 O1 LONG<R q1 x1 lt0 c0 PCS/Pieces 'LONG %1'").arg(QString(95, QLatin1Char('N'))),
           };
}

void BomExplosionTest::explodesAsTheWalkDefinesIt()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, root);
    QFETCH(QStringList, expected);
    TestDatabase db;
    TORVEL_VERIFY_SQL(execSql(db.connection(), QStringList{bomUnitRows()} + rows));
    BomExplosion explosion;
    TORVEL_VERIFY_SQL(explosion = BomExplosion::explode(db.connection(), root));
    // None of these structures has a cycle, so no path may be reported.
    QVERIFY(explosion.partFound);
    QVERIFY(explosion.cycles.isEmpty());
    QCOMPARE(bomNodeLines(explosion.nodes), expected);
}

void BomExplosionTest::agreesWithTheNodeByNodeWalkOnAGeneratedStructure()
{
    TestDatabase db;
    // Six levels of 12 parts with 1 to 4 components each; shared parts multiply the nodes, which
    // the size check below confirms.
    TORVEL_VERIFY_SQL(execSql(db.connection(), generatedBomRows(6, 12, 4)));
    BomExplosion explosion;
    std::vector<BomNode> walked;
    TORVEL_VERIFY_SQL(explosion = BomExplosion::explode(db.connection(), QStringLiteral("T")));
    TORVEL_VERIFY_SQL(walked = explodeNodeByNode(db.connection(), QStringLiteral("T")));
    QVERIFY2(walked.size() > 100, "the generated structure should be several levels deep and shared");
    // Comparing whole lines catches any difference in order, numbering, quantities, lead times or
    // captions.
    QCOMPARE(bomNodeLines(explosion.nodes), bomNodeLines(walked));
}

void BomExplosionTest::endsOnCyclesAndNamesTheirPath_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("cycles");

    // The repeated R becomes a leaf whose caption ends in " (cycle)" and which has closesCycle
    // set; its path runs from the first R to the repeat.
    QTest::newRow("part containing itself")
        << QStringList{part("R", "Ring", 0), line("R", "R", 2)} << QStringLiteral("R")
        << QStringList{QStringLiteral("1<0 R"), QStringLiteral("2<1 R (cycle) cycle")}
        << QStringList{QStringLiteral("R R")};
    // X under SA-2 is still exploded and sorts after SB-3; the cycle path lists each part from
    // FG-1 back to FG-1.
    QTest::newRow("through three parts")
        << QStringList{part("FG-1", "Frame", 0), part("SA-2", "Side", 0), part("SB-3", "Strut", 0),
                       part("X", "Pin", 0), line("FG-1", "SA-2", 1), line("SA-2", "SB-3", 1), line("SA-2", "X", 1),
                       line("SB-3", "FG-1", 1)}
        << QStringLiteral("FG-1")
        << QStringList{QStringLiteral("1<0 FG-1"), QStringLiteral("2<1 SA-2"), QStringLiteral("3<2 SB-3"),
                       QStringLiteral("4<2 X"), QStringLiteral("5<3 FG-1 (cycle) cycle")}
        << QStringList{QStringLiteral("FG-1 SA-2 SB-3 FG-1")};
    // X is reached twice, under R and under A, and each branch meets the X, Y, X loop by itself,
    // giving two cycle nodes and two paths that start at X, not at the root.
    QTest::newRow("below the root, twice through a shared part")
        << QStringList{part("R", "Rig", 0), part("A", "Arm", 0), part("X", "Axle", 0), part("Y", "Yoke", 0),
                       line("R", "A", 1), line("R", "X", 1), line("A", "X", 1), line("X", "Y", 1), line("Y", "X", 1)}
        << QStringLiteral("R")
        << QStringList{QStringLiteral("1<0 R"), QStringLiteral("2<1 A"), QStringLiteral("3<1 X"),
                       QStringLiteral("4<2 X"), QStringLiteral("5<3 Y"), QStringLiteral("6<4 Y"),
                       QStringLiteral("7<5 X (cycle) cycle"), QStringLiteral("8<6 X (cycle) cycle")}
        << QStringList{QStringLiteral("X Y X"), QStringLiteral("X Y X")};
}

void BomExplosionTest::endsOnCyclesAndNamesTheirPath()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, root);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, cycles);
    TestDatabase db;
    TORVEL_VERIFY_SQL(execSql(db.connection(), QStringList{bomUnitRows()} + rows));
    BomExplosion explosion;
    TORVEL_VERIFY_SQL(explosion = BomExplosion::explode(db.connection(), root));
    QStringList shown;
    for (const BomNode& node : explosion.nodes) {
        // The caption suffix and closesCycle are shown apart, so the expected text checks both.
        const QString cycleMark = node.name.endsWith(QStringLiteral(" (cycle)")) ? QStringLiteral(" (cycle)") : QString();
        shown << QStringLiteral("%1<%2 %3%4%5")
                     .arg(node.id)
                     .arg(node.parent)
                     .arg(node.stockCode, cycleMark, node.closesCycle ? QStringLiteral(" cycle") : QString());
    }
    QCOMPARE(shown, tree);
    QStringList paths;
    for (const QStringList& cycle : explosion.cycles) {
        paths << cycle.join(QLatin1Char(' '));
    }
    QCOMPARE(paths, cycles);
}

void BomExplosionTest::unknownPartAndPartWithoutComponents()
{
    TestDatabase db;
    TORVEL_VERIFY_SQL(execSql(db.connection(), {bomUnitRows(), part("LONE", "Loner", 2)}));
    BomExplosion unknown;
    TORVEL_VERIFY_SQL(unknown = BomExplosion::explode(db.connection(), QStringLiteral("NOPE")));
    QVERIFY(!unknown.partFound);
    QVERIFY(unknown.nodes.empty());
    // A code that only looks like SQL is still just a code.
    TORVEL_VERIFY_SQL(unknown = BomExplosion::explode(db.connection(), QStringLiteral("X' OR '1'='1")));
    QVERIFY(!unknown.partFound);

    BomExplosion lone;
    TORVEL_VERIFY_SQL(lone = BomExplosion::explode(db.connection(), QStringLiteral("LONE")));
    QVERIFY(lone.partFound);
    // A part without components is still found; it just has nothing below the root.
    QVERIFY(!lone.hasComponents());
}

void BomExplosionTest::workingTableIsCreatedWhenMissingAndOutlivesItsUser()
{
    TestDatabase db;
    TORVEL_VERIFY_SQL(execSql(db.connection(), generatedBomRows(3, 4, 3)));
    BomExplosion explosion;
    TORVEL_VERIFY_SQL(explosion = BomExplosion::explode(db.connection(), QStringLiteral("T")));

    QTemporaryDir dir;
    // The "ws" directory does not exist yet, so constructing BomTreeData must create both the
    // directory and the file.
    const QString file = dir.filePath(QStringLiteral("ws/BOMTree.db"));
    QVERIFY(!QFileInfo::exists(file));
    {
        // Scoped so this object is destroyed before the file is reopened; the reopened nodes must
        // therefore come from the file.
        BomTreeData tree(file);
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(tree.BOMTreeTable->isEmpty());
        int calls = 0;
        // The progress callback returns true to keep going; counting the calls proves it was
        // called.
        TORVEL_VERIFY_SQL(QVERIFY(tree.replaceNodes(explosion.nodes, [&](int, int) { return ++calls > 0; })));
        QVERIFY(calls > 0);
    }
    BomTreeData reopened(file);
    QCOMPARE(bomNodeLines(reopened.nodes()), bomNodeLines(explosion.nodes));
    QCOMPARE(reopened.BOMTreeTable->value(u"WIDTH").toInt(), 90);
    QCOMPARE(reopened.BOMTreeTable->value(u"TYPE").toString(), QStringLiteral("Rectangle"));

    // A cancelled fill keeps the previous explosion whole.
    QVERIFY(!reopened.replaceNodes(explosion.nodes, [](int, int) { return false; }));
    // The refused fill leaves the row count of the earlier fill.
    QCOMPARE(reopened.BOMTreeTable->rowCount(), int(explosion.nodes.size()));
    // Replacing with no nodes succeeds and empties the table.
    TORVEL_VERIFY_SQL(QVERIFY(reopened.replaceNodes({})));
    QVERIFY(reopened.BOMTreeTable->isEmpty());
}

void BomExplosionTest::movingANodeRewritesItsParentAndTheLevelsBelow()
{
    TestDatabase db;
    TORVEL_VERIFY_SQL(execSql(db.connection(), {bomUnitRows(), part("R", "Rig", 0), part("A", "Arm", 1),
                                                part("B", "Base", 2), part("S", "Sub", 3), line("R", "A", 2),
                                                line("R", "B", 1), line("A", "S", 3), line("S", "B", 1)}));
    BomExplosion explosion;
    TORVEL_VERIFY_SQL(explosion = BomExplosion::explode(db.connection(), QStringLiteral("R")));
    QTemporaryDir dir;
    BomTreeData tree(dir.filePath(BomTreeData::fileName()));
    TORVEL_VERIFY_SQL(tree.replaceNodes(explosion.nodes));
    // 1 R; 2 A; 3 B; 4 S under A; 5 B under S. Move S (with B below it) under B (3).
    TORVEL_VERIFY_SQL(QVERIFY(tree.moveUnder(4, 3)));
    // A new object on the same file, so the moved shape is read from disk.
    BomTreeData reread(dir.filePath(BomTreeData::fileName()));
    QStringList shape;
    for (const BomNode& node : reread.nodes()) {
        shape << QStringLiteral("%1<%2 L%3 %4<%5")
                     .arg(node.id)
                     .arg(node.parent)
                     .arg(node.level)
                     .arg(node.stockCode, node.parentStockCode);
    }
    // S takes B (3) as parent at level 2, and the B below S keeps parent 4 but moves down to level
    // 3; ids do not change.
    QCOMPARE(shape, (QStringList{QStringLiteral("1<0 L0 R<"), QStringLiteral("2<1 L1 A<R"), QStringLiteral("3<1 L1 B<R"),
                                 QStringLiteral("4<3 L2 S<B"), QStringLiteral("5<4 L3 B<S")}));
}

// No widgets are used here, so a non-GUI application object is enough.
QTEST_GUILESS_MAIN(BomExplosionTest)
#include "tst_BomExplosion.moc"
