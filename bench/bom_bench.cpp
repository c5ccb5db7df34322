// BOM explosion benchmark on a generated structure: 8 levels below the top
// part, every part holding 3 of the 10 parts of the level below (so
// sub-assemblies are shared), 9,841 nodes in the exploded tree.
//
//   bom_bench [--backend sqlite|postgres] [--levels N] [--width N]
//
// Times the node-by-node walk (one component query per node, the baseline),
// the bare recursive statement, our explosion (the statement plus numbering
// the nodes), filling the working table, and the chart's layout and first
// paint. PostgreSQL is reached through TORVEL_PG_HOST, TORVEL_PG_PORT and
// TORVEL_PG_USER; a database of its own is made and dropped.

#include "BomNodeWalk.h"

#include "data/BomExplosion.h"
#include "data/BomTreeData.h"
#include "dataset/Query.h"
#include "support/TestDatabase.h"
#include "widgets/OrgChart.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

using namespace torvel;

namespace {
QTextStream out(stdout);

// Runs the step once and converts nanoseconds to milliseconds with the fraction kept, so 2,500,000
// ns becomes 2.5.
double timedMs(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1.0e6;
}

// The label is padded to 34 columns, left-aligned. The width is then reset to 0 so the number and
// " ms" are not padded as well.
void report(const QString& what, double ms)
{
    out << qSetFieldWidth(34) << Qt::left << what << qSetFieldWidth(0) << QString::number(ms, 'f', 1) << " ms"
        << Qt::endl;
}

// Each statement gets its own Query and runs in list order, so the unit row is inserted first,
// then the parts, then the component lines.
void run(Connection& connection, const QStringList& statements)
{
    for (const QString& text : statements) {
        Query query(connection);
        query.setLines({text});
        query.exec();
    }
}

// Returns three INSERT statements: the unit, every part, and every component line. A part code is
// "L<level>-<index padded to 3>", so level 2, index 7 gives "L2-007". The fourth value of each
// part is index % 4.
QStringList structure(int levels, int width, int partsPerLevel)
{
    auto code = [](int level, int index) { return QStringLiteral("L%1-%2").arg(level).arg(index, 3, 10, QLatin1Char('0')); };
    QStringList parts = {QStringLiteral("('TOP', 'Top', 'PCS', 1)")};
    QStringList lines;
    for (int level = 1; level <= levels; ++level) {
        for (int index = 0; index < partsPerLevel; ++index) {
            parts << QStringLiteral("('%1', 'Part %1', 'PCS', %2)").arg(code(level, index)).arg(index % 4);
        }
    }
    auto add = [&](const QString& parent, int level, int seed) {
        for (int i = 0; i < width; ++i) {
            // The child at level `level` is index (seed * 7 + i * 3) % partsPerLevel, and its
            // quantity is 1 + i. With seed 0, width 3 and 10 parts, the children are 0, 3 and 6.
            lines << QStringLiteral("('%1', '%2', %3, 'PCS')").arg(parent, code(level, (seed * 7 + i * 3) % partsPerLevel)).arg(1 + i);
        }
    };
    // The top part takes its width children from level 1, using seed 0.
    add(QStringLiteral("TOP"), 1, 0);
    // Only parts on levels 1 to levels - 1 get children, so last-level parts are leaves. The seed
    // index + level varies the picks: level 1, index 2 gives seed 3 and children 1, 4 and 7 of
    // level 2.
    for (int level = 1; level < levels; ++level) {
        for (int index = 0; index < partsPerLevel; ++index) {
            add(code(level, index), level + 1, index + level);
        }
    }
    return {QStringLiteral("INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES ('PCS', 'Pieces')"),
            QStringLiteral("INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode, LeadTime) VALUES ") + parts.join(u", "),
            QStringLiteral("INSERT INTO dbo.InventoryComponent (StockCode, ComponentStockCode, Quantity, UnitCode) VALUES ")
                + lines.join(u", ")};
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("backend"), QStringLiteral("sqlite or postgres."), QStringLiteral("backend"),
                      QStringLiteral("sqlite")});
    parser.addOption({QStringLiteral("levels"), QStringLiteral("Levels below the top part."), QStringLiteral("n"),
                      QStringLiteral("8")});
    parser.addOption({QStringLiteral("width"), QStringLiteral("Components per part."), QStringLiteral("n"),
                      QStringLiteral("3")});
    parser.process(app);
    // The backend choice goes into TORVEL_TEST_BACKEND before the TestDatabase below is created,
    // so it is already set when that database is made and later reported by
    // TestDatabase::backend().
    qputenv("TORVEL_TEST_BACKEND", parser.value(QStringLiteral("backend")).toLatin1());

    test::TestDatabase db;
    Connection& connection = db.connection();
    // Parts per level is fixed at 10. With the defaults (8 levels, width 3), each shared part
    // still appears once per path, so the exploded tree has 1 + 3 + 9 + ... + 3^8 = 9,841 nodes,
    // though only 81 parts exist.
    run(connection, structure(parser.value(QStringLiteral("levels")).toInt(), parser.value(QStringLiteral("width")).toInt(), 10));
    out << "backend " << test::TestDatabase::backend() << Qt::endl;

    std::vector<BomNode> walked;
    // The baseline: one component query per node, collected into `walked` so its size can be
    // checked against the explosion.
    const double walk = timedMs([&] { walked = test::explodeNodeByNode(connection, QStringLiteral("TOP")); });
    double bare = 0;
    {
        Query statement(connection);
        statement.setLines(BomExplosion::treeStatement());
        statement.bind(QStringLiteral(":Root"), QStringLiteral("TOP"));
        // Only opening the recursive statement and stepping through every row is timed; nothing is
        // stored, so this is the database's share alone.
        bare = timedMs([&] {
            statement.open();
            while (statement.next()) {
            }
        });
    }
    BomExplosion explosion;
    const double ours = timedMs([&] { explosion = BomExplosion::explode(connection, QStringLiteral("TOP")); });
    // Both node counts are printed, so a mismatch between the walk and the explosion shows at
    // once.
    out << "nodes " << explosion.nodes.size() << " (walk " << walked.size() << ")" << Qt::endl;
    report(QStringLiteral("node-by-node walk"), walk);
    report(QStringLiteral("bare recursive statement"), bare);
    report(QStringLiteral("explosion"), ours);
    // walk / ours is the speed-up and ours / bare is the cost of numbering. For example, walk 400
    // ms and explosion 20 ms prints 20.0; explosion 20 ms and bare 16 ms prints 1.25.
    out << "explosion vs walk: " << QString::number(walk / ours, 'f', 1) << " times faster; vs bare statement: "
        << QString::number(ours / bare, 'f', 2) << " times" << Qt::endl;

    QTemporaryDir dir;
    // The working table file sits in the temporary folder and is removed with it when the program
    // ends.
    BomTreeData tree(dir.filePath(BomTreeData::fileName()));
    report(QStringLiteral("fill working table"), timedMs([&] { tree.replaceNodes(explosion.nodes); }));

    std::vector<OrgChartNode> nodes;
    // Each exploded node becomes a chart node that keeps its id, parent link, sibling order and
    // name as the label.
    for (const BomNode& node : explosion.nodes) {
        OrgChartNode chartNode;
        chartNode.id = node.id;
        chartNode.parent = node.parent;
        chartNode.order = node.order;
        chartNode.text = node.name;
        nodes.push_back(chartNode);
    }
    OrgChart chart;
    chart.resize(1280, 600);
    report(QStringLiteral("chart layout"), timedMs([&] { chart.setNodes(nodes); }));
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    // Painted at whatever view setNodes leaves the chart in, on an image the chart's own size
    // (1280x600).
    report(QStringLiteral("chart first paint (1280x600)"), timedMs([&] { chart.render(&image); }));
    // After fitToView the whole tree is scaled into the view, so this paint draws every node.
    chart.fitToView();
    report(QStringLiteral("chart paint, whole tree fitted"), timedMs([&] { chart.render(&image); }));
    return 0;
}
