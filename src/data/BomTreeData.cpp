/*
 * Keeps the last BOM explosion in a local SQLite table and exposes it through one cursor and its
 * data source. The constructor opens the file, creates the table when missing, declares the
 * cursor's fields from the WorkingColumns table and opens the cursor in ID order. replaceNodes
 * rewrites the whole table in one transaction with blocks of prepared inserts and then re-reads
 * the cursor. The chart edits go row by row through the same cursor, and nodes() reads back
 * whatever it currently holds. Every SQL statement, field definition and row value follows the
 * column order of WorkingColumns, so those three must change together.
 */
#include "BomTreeData.h"

#include "dataset/Query.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace torvel {

namespace {

// One working-table column: its name, the cursor field type and size (0 for non-text), and the SQL
// type used when the table is created.
struct WorkingColumn {
    const char* name;
    FieldType type;
    int size;
    const char* sqlType;
};

// The working table's fields, in table order.
constexpr WorkingColumn WorkingColumns[] = {
    {"ID", FieldType::Integer, 0, "INTEGER NOT NULL PRIMARY KEY"},
    {"PARENT", FieldType::Integer, 0, "INTEGER"},
    {"StockCode", FieldType::String, 25, "VARCHAR(25)"},
    {"ParentStockCode", FieldType::String, 25, "VARCHAR(25)"},
    {"NAME", FieldType::String, 100, "VARCHAR(100)"},
    {"InventoryName", FieldType::String, 100, "VARCHAR(100)"},
    {"Order", FieldType::Integer, 0, "INTEGER"},
    {"Level", FieldType::Integer, 0, "INTEGER"},
    {"Quantity", FieldType::Float, 0, "REAL"},
    {"LeadTime", FieldType::Float, 0, "REAL"},
    {"QuantityExploded", FieldType::Float, 0, "REAL"},
    {"LeadTimeCumulative", FieldType::Float, 0, "REAL"},
    {"UnitCode", FieldType::String, 10, "VARCHAR(10)"},
    {"UnitName", FieldType::String, 50, "VARCHAR(50)"},
    {"CDATE", FieldType::DateTime, 0, "VARCHAR(30)"},
    {"CBY", FieldType::String, 100, "VARCHAR(100)"},
    {"WIDTH", FieldType::Integer, 0, "INTEGER"},
    {"HEIGHT", FieldType::Integer, 0, "INTEGER"},
    {"TYPE", FieldType::String, 20, "VARCHAR(20)"},
    {"COLOR", FieldType::Integer, 0, "INTEGER"},
    {"IMAGE", FieldType::Integer, 0, "INTEGER"},
    {"IMAGEALIGN", FieldType::String, 20, "VARCHAR(20)"},
    {"ALIGN", FieldType::String, 20, "VARCHAR(20)"},
};
// 23 columns; writeBlock uses this count to build its names and placeholders.
constexpr int ColumnCount = int(std::size(WorkingColumns));
// Rows per prepared run between two progress reports.
constexpr int RowsPerInsert = 500;

// One name used by the CREATE, the DELETE, the INSERTs and the cursor, so they always address the
// same table.
const QString Table = QStringLiteral("dbo.BOMTree");

// Maps 0 to an empty variant, so a root's parent is stored as NULL; nodes() turns that NULL back
// into 0 through toInt().
QVariant nullable(int value)
{
    return value == 0 ? QVariant() : QVariant(value);
}

// The values of one row in WorkingColumns order; the positions must match the columns, since
// writeBlock binds them by index. CDATE and CBY are written empty.
QVariantList columnValues(const BomNode& node)
{
    return {node.id,           nullable(node.parent), node.stockCode,    node.parentStockCode,
            node.name,         node.inventoryName,    node.order,        node.level,
            node.quantity,     node.leadTime,         node.quantityExploded, node.leadTimeCumulative,
            node.unitCode,     node.unitName,         QVariant(),        QVariant(),
            node.width,        node.height,           node.type,         node.color,
            node.image,        node.imageAlign,       node.align};
}

// Takes the display values from a default-constructed BomNode, so new rows and the struct's
// defaults never drift apart.
void applyDefaults(TableCursor& cursor)
{
    const BomNode defaults;
    cursor.setValue(u"WIDTH", defaults.width);
    cursor.setValue(u"HEIGHT", defaults.height);
    cursor.setValue(u"TYPE", defaults.type);
    cursor.setValue(u"COLOR", defaults.color);
    cursor.setValue(u"IMAGE", defaults.image);
    cursor.setValue(u"IMAGEALIGN", defaults.imageAlign);
    cursor.setValue(u"ALIGN", defaults.align);
}

} // namespace

// The order matters: the folder must exist before SQLite can create the file, the table must exist
// and the fields must be declared before the cursor opens.
BomTreeData::BomTreeData(const QString& filePath, QObject* parent)
    : QObject(parent), m_filePath(filePath), m_connection(QStringLiteral("BOMTree"))
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    AliasDefinition local;
    local.name = QStringLiteral("BOMTree");
    local.driver = QStringLiteral("QSQLITE");
    local.database = filePath;
    m_connection.openDefinition(local, {}, Connection::OpenMode::Create);
    // A scratch table the next explosion rebuilds: not worth a disk flush per write.
    m_connection.execute(QStringLiteral("PRAGMA dbo.synchronous = OFF"));
    createTableWhenMissing();
    BOMTreeTable = new TableCursor(m_connection, Table, this);
    BOMTreeTable->setObjectName(QStringLiteral("BOMTreeTable"));
    defineFields();
    BOMTreeTable->setOrder({QStringLiteral("ID")});
    BOMTreeDS = new DataSource(*BOMTreeTable, this);
    BOMTreeDS->setObjectName(QStringLiteral("BOMTreeDS"));
    BOMTreeTable->open();
}

BomTreeData::~BomTreeData() = default;

// Each name is bracketed because some, such as Order, are SQL keywords. IF NOT EXISTS keeps the
// rows of an existing file, which is how the last explosion survives a restart.
void BomTreeData::createTableWhenMissing()
{
    QStringList columns;
    for (const WorkingColumn& column : WorkingColumns) {
        columns << QStringLiteral("[%1] %2").arg(QLatin1String(column.name), QLatin1String(column.sqlType));
    }
    m_connection.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(Table, columns.join(u", ")));
}

// ID is the only field that is key and required; all others may be empty.
void BomTreeData::defineFields()
{
    for (const WorkingColumn& column : WorkingColumns) {
        FieldDef def;
        def.name = QString::fromLatin1(column.name);
        def.type = column.type;
        def.size = column.size;
        def.key = def.name == QLatin1String("ID");
        def.required = def.key;
        BOMTreeTable->addField(def);
    }
    // Only these three numbers get the grouped two-decimal display format; LeadTimeCumulative
    // keeps the default.
    for (const char* number : {"Quantity", "LeadTime", "QuantityExploded"}) {
        BOMTreeTable->field(QString::fromLatin1(number)).setDisplayFormat(QStringLiteral("###,###,###.##"));
    }
}

// Inserts nodes[from, to) with one prepared statement whose placeholders are :c0 to :c22, bound by
// position from columnValues. For example, from 500 and to 1000 gives 500 rows in one execRows
// call.
void BomTreeData::writeBlock(const std::vector<BomNode>& nodes, size_t from, size_t to)
{
    QStringList names;
    QStringList placeholders;
    for (int c = 0; c < ColumnCount; ++c) {
        names << QStringLiteral("[%1]").arg(QLatin1String(WorkingColumns[c].name));
        placeholders << QStringLiteral(":c%1").arg(c);
    }
    std::vector<QVariantList> rows;
    rows.reserve(to - from);
    for (size_t i = from; i < to; ++i) {
        rows.push_back(columnValues(nodes[i]));
    }
    Query insert(m_connection);
    insert.setLines({QStringLiteral("INSERT INTO %1 (%2)").arg(Table, names.join(u", ")),
                     QStringLiteral("VALUES (%1)").arg(placeholders.join(u", "))});
    insert.execRows(rows);
}

// Drops any pending edit on the cursor before the table is rewritten beneath it.
bool BomTreeData::replaceNodes(const std::vector<BomNode>& nodes, const Progress& progress)
{
    BOMTreeTable->cancel();
    {
        Transaction transaction(m_connection, Transaction::Mode::Immediate);
        Query empty(m_connection);
        // ID is a NOT NULL primary key, so this condition matches and deletes every row.
        empty.setLines({QStringLiteral("DELETE FROM %1 WHERE ID IS NOT NULL").arg(Table)});
        empty.exec();
        // With 1200 nodes the blocks are [0,500), [500,1000) and [1000,1200), and progress is
        // called with 500, 1000 and 1200 of 1200. An empty vector writes nothing, never calls
        // progress and commits an empty table.
        for (size_t from = 0; from < nodes.size(); from += RowsPerInsert) {
            const size_t to = std::min(nodes.size(), from + RowsPerInsert);
            writeBlock(nodes, from, to);
            if (progress && !progress(int(to), int(nodes.size()))) {
                return false;   // the transaction rolls back
            }
        }
        transaction.commit();
    }
    // Only after the commit is the new content visible to the cursor; first() leaves it on the
    // lowest ID.
    BOMTreeTable->refresh();
    BOMTreeTable->first();
    return true;
}

// Builds the nodes from the rows the cursor holds, not by querying the file. closesCycle has no
// column, so it always reads back false.
std::vector<BomNode> BomTreeData::nodes() const
{
    std::vector<BomNode> result;
    const TableCursor& cursor = *BOMTreeTable;
    result.reserve(size_t(cursor.rowCount()));
    for (int row = 0; row < cursor.rowCount(); ++row) {
        auto value = [&](const char* name) { return cursor.valueAt(row, QString::fromLatin1(name)); };
        BomNode node;
        node.id = value("ID").toInt();
        node.parent = value("PARENT").toInt();
        node.stockCode = value("StockCode").toString();
        node.parentStockCode = value("ParentStockCode").toString();
        node.name = value("NAME").toString();
        node.inventoryName = value("InventoryName").toString();
        node.order = value("Order").toInt();
        node.level = value("Level").toInt();
        // The quantities stay variants so that an empty value comes back empty rather than as 0.
        node.quantity = value("Quantity");
        node.leadTime = value("LeadTime").toDouble();
        node.quantityExploded = value("QuantityExploded");
        node.leadTimeCumulative = value("LeadTimeCumulative").toDouble();
        node.unitCode = value("UnitCode").toString();
        node.unitName = value("UnitName").toString();
        node.width = value("WIDTH").toInt();
        node.height = value("HEIGHT").toInt();
        node.type = value("TYPE").toString();
        node.color = value("COLOR").toInt();
        node.image = value("IMAGE").toInt();
        node.imageAlign = value("IMAGEALIGN").toString();
        node.align = value("ALIGN").toString();
        result.push_back(std::move(node));
    }
    return result;
}

bool BomTreeData::setCaption(int id, const QString& caption)
{
    if (!BOMTreeTable->locate(id) || !BOMTreeTable->edit()) {
        return false;
    }
    BOMTreeTable->setValue(u"NAME", caption);
    return BOMTreeTable->post();
}

// The new parent's code and level are read first, because locating the moved node afterwards moves
// the cursor away from the parent row.
bool BomTreeData::moveUnder(int id, int newParent)
{
    if (!BOMTreeTable->locate(newParent)) {
        return false;
    }
    const QString parentCode = BOMTreeTable->value(u"StockCode").toString();
    const int parentLevel = BOMTreeTable->value(u"Level").toInt();
    if (!BOMTreeTable->locate(id) || !BOMTreeTable->edit()) {
        return false;
    }
    BOMTreeTable->setValue(u"PARENT", newParent);
    BOMTreeTable->setValue(u"ParentStockCode", parentCode);
    BOMTreeTable->setValue(u"Level", parentLevel + 1);
    if (!BOMTreeTable->post()) {
        return false;
    }
    // The levels below follow the moved node.
    const std::vector<BomNode> all = nodes();
    QHash<int, QList<int>> children;
    for (const BomNode& node : all) {
        children[node.parent].append(node.id);
    }
    // A breadth-first walk that carries each node's new level. A node moved under a level 2 parent
    // becomes level 3, its children 4 and their children 5.
    QList<std::pair<int, int>> pending = {{id, parentLevel + 1}};
    while (!pending.isEmpty()) {
        const auto [node, level] = pending.takeFirst();
        for (int child : children.value(node)) {
            if (!BOMTreeTable->locate(child) || !BOMTreeTable->edit()) {
                return false;
            }
            BOMTreeTable->setValue(u"Level", level + 1);
            if (!BOMTreeTable->post()) {
                return false;
            }
            pending.append({child, level + 1});
        }
    }
    // Leaves the cursor on the moved node rather than on the last child that was updated.
    BOMTreeTable->locate(id);
    return true;
}

// One pass over all nodes finds the next ID (largest plus one) and the parent's level and code.
// With IDs 1, 2 and 7 the new node gets ID 8 and Order 7; an empty table gives ID 1 and Order 0.
int BomTreeData::insertChild(int parent, const QString& caption)
{
    int nextId = 1;
    int parentLevel = -1;
    QString parentCode;
    for (const BomNode& node : nodes()) {
        nextId = std::max(nextId, node.id + 1);
        if (node.id == parent) {
            parentLevel = node.level;
            parentCode = node.stockCode;
        }
    }
    if (!BOMTreeTable->insert()) {
        return 0;
    }
    BOMTreeTable->setValue(u"ID", nextId);
    // When the parent ID is not found, parentLevel stays -1, so the node is stored without a
    // parent at level 0.
    if (parentLevel >= 0) {
        BOMTreeTable->setValue(u"PARENT", parent);
        BOMTreeTable->setValue(u"ParentStockCode", parentCode);
    }
    BOMTreeTable->setValue(u"NAME", caption);
    BOMTreeTable->setValue(u"Order", nextId - 1);
    BOMTreeTable->setValue(u"Level", parentLevel + 1);
    applyDefaults(*BOMTreeTable);
    // nextId is at least 1, so 0 can only mean the post was refused.
    return BOMTreeTable->post() ? nextId : 0;
}

bool BomTreeData::removeWithDescendants(int id)
{
    const std::vector<BomNode> all = nodes();
    QHash<int, QList<int>> children;
    for (const BomNode& node : all) {
        children[node.parent].append(node.id);
    }
    // The list grows while it is walked, so every descendant is collected and always comes after
    // its parent. With 1 over {2, 3} and 2 over {4}, the list becomes [1, 2, 3, 4] and the nodes
    // are removed as 4, 3, 2, 1.
    QList<int> doomed = {id};
    for (qsizetype i = 0; i < doomed.size(); ++i) {
        doomed += children.value(doomed.at(i));
    }
    // Leaves first, so a refusal halfway never leaves a child without parent.
    for (auto it = doomed.crbegin(); it != doomed.crend(); ++it) {
        if (!BOMTreeTable->locate(*it) || !BOMTreeTable->remove()) {
            return false;
        }
    }
    return true;
}

} // namespace torvel
