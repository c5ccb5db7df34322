// Lookup tables too large to hold: names read by key into a bounded cache,
// drop-downs that complete from the database, and the refresh rules kept.
#include "KeyedLookupFixture.h"

#include "data/ResourceData.h"
#include "data/TableColumns.h"
#include "data/WorkOrderData.h"
#include "widgets/GridLookupColumn.h"

#include "support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// Number of rows in the parts statement of the two large tests; the cache checks below compare
// against fractions of it, 10000 and 2000.
constexpr int ManyParts = 100000;

// Machines whose work center is missing or added later; small enough to be
// held unless the test makes every table keyed.
const QStringList Machines = {
    "INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) VALUES ('WC1', 'Turning')",
    "INSERT INTO dbo.Equipment (EquipmentCode, Description, WorkCenterCode) VALUES ('M1', 'Lathe', 'WC9')",
    "INSERT INTO dbo.Equipment (EquipmentCode, Description, WorkCenterCode) VALUES ('M2', 'Saw', 'WC8')",
};

// Codes and names with the characters LIKE treats as wildcards, and the
// escape character itself.
const QStringList OddParts = {
    "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('A%1', 'Percent sign', 'PCS')",
    "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('AB1', 'Bearing 6204', 'PCS')",
    "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('AX1', 'Axle', 'PCS')",
    "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('A_1', 'Underscore', 'PCS')",
    "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('B-7', 'Ball BEARING', 'PCS')",
    "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('C!1', 'Bang', 'PCS')",
    "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('D1', '50% off_cut', 'PCS')",
    "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('E1', 'Shaft \"XL\" OR gear*', 'PCS')",
};

// Positions the module's shared equipment cursor on a machine and returns that same cursor, so a
// reference kept from one call follows later calls; qFatal ends the whole run if the code is not
// there.
TableCursor& machineOn(ProductionDataModule& module, const QString& code)
{
    TableCursor& machines = *module.resources().EquipmentTable;
    if (!machines.locate(code)) {
        qFatal("no machine %s", qPrintable(code));
    }
    return machines;
}

// Reduces matches to their codes, so a QCOMPARE against a plain list also checks their order.
QStringList codes(const QList<GridLookupItem>& items)
{
    QStringList result;
    for (const GridLookupItem& item : items) {
        result << item.code.toString();
    }
    return result;
}
} // namespace

class LookupNamesTest : public QObject {
    Q_OBJECT
private slots:
    void choiceFollowsRowCountAtOpen_data();
    void choiceFollowsRowCountAtOpen();
    void cacheStaysBoundedOverManyParts();
    void nameShowsForACodeFarOutsideAnyWindow();
    void missingCodeIsReadForOnceUntilRefresh();
    void writesThroughTheModuleShowAtOnce_data();
    void writesThroughTheModuleShowAtOnce();
    void completionMatchesCodeOrNameLiterally_data();
    void completionMatchesCodeOrNameLiterally();
    void completionFollowsWritesToParts();
};

// The limit given to KeyedModule decides per table how it is read: three units with a limit of 3
// stay held, while a limit of 2 makes the unit table keyed.
void LookupNamesTest::choiceFollowsRowCountAtOpen_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("keyed");
    // The fixture has three units.
    QTest::newRow("as many rows as the limit: held") << 3 << false;
    QTest::newRow("one row over the limit: keyed") << 2 << true;
}

void LookupNamesTest::choiceFollowsRowCountAtOpen()
{
    QFETCH(int, limit);
    QFETCH(bool, keyed);
    ScriptedPrompter prompter;
    KeyedModule f({"INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES "
                   "('PCS', 'Pieces'), ('KG', 'Kilogram'), ('M', 'Metre')",
                   "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('S1', 'Screw', 'KG')",
                   "INSERT INTO dbo.ProductionWorkOrder (RecordID, StockCode) VALUES (1, 'S1')"},
                  limit);
    TableCursor& units = f.lookups()[LookupTable::Unit];
    // keyedNames gives a name cache only for a keyed table and nullptr for a held one.
    QCOMPARE(f.lookups().keyedNames(LookupTable::Unit) != nullptr, keyed);
    QCOMPARE(units.isActive(), !keyed);   // a keyed table is not read at open
    TableCursor& orders = *f.module->workOrders().WOTable;
    TORVEL_VERIFY_SQL(QVERIFY(orders.locate(1)));
    // Order 1's part S1 has unit KG, so its unit name comes through two lookups, part then unit,
    // and must read Kilogram whether the unit table is held or keyed.
    QCOMPARE(orders.value(u"UnitName").toString(), QStringLiteral("Kilogram"));
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

// Every part's name is shown once, through a cursor over the whole part
// table: the names read by key stay within the cache's bound, in statements
// of many codes each, and a name read long ago is read again correctly.
void LookupNamesTest::cacheStaysBoundedOverManyParts()
{
    ScriptedPrompter prompter;
    KeyedModule f({partsStatement(ManyParts)});
    NameCache& names = f.partNames();
    // This cursor is the test's own, over the whole part table and set windowed, with ShownName
    // looked up from StockCode in the module's part table; walking it asks the part cache for
    // every code once.
    TableCursor parts(f.db.connection(), QStringLiteral("dbo.Inventory"));
    addTableColumns(parts);
    parts.setWindowed(true);
    parts.addLookupField(QStringLiteral("ShownName"), 100, QStringLiteral("StockCode"),
                         f.lookups()[LookupTable::Part], QStringLiteral("StockCode"), QStringLiteral("InventoryName"));
    TORVEL_VERIFY_SQL(parts.open());

    int shown = 0;
    int largest = 0;
    bool more = parts.first();
    while (more) {
        // Codes are one letter and then the number, so 'P1000000' gives 1000000, and
        // partName(number) is the name expected for that row.
        const int number = parts.value(u"StockCode").toString().mid(1).toInt();
        const QString name = parts.value(u"ShownName").toString();
        if (name != partName(number)) {
            QFAIL(qPrintable(QStringLiteral("%1 shows '%2'").arg(partCode(number), name)));
        }
        // The cache size is sampled after every row, so the peak is caught even if entries are
        // later dropped.
        largest = std::max(largest, names.size());
        ++shown;
        more = parts.next();
    }
    QCOMPARE(shown, ManyParts);
    // With 100000 parts, the peak must stay within the cache's capacity and below 10000 names.
    QVERIFY2(largest <= names.capacity() && largest < ManyParts / 10, qPrintable(QString::number(largest)));
    // At most 2000 keyed reads for 100000 names means an average of at least 50 codes per
    // statement.
    QVERIFY2(names.keyedReads() <= ManyParts / 50, qPrintable(QString::number(names.keyedReads())));

    // Back at part 1000000, whose name was read at the very start of the walk; it must still show
    // correctly whether it was kept or read again.
    TORVEL_VERIFY_SQL(QVERIFY(parts.first()));
    QCOMPARE(parts.value(u"ShownName").toString(), partName(1000000));
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

void LookupNamesTest::nameShowsForACodeFarOutsideAnyWindow()
{
    ScriptedPrompter prompter;
    // 1000000 + 100000 - 7 = 1099993, near the far end from part 1000000, which the first order
    // names.
    const int far = 1000000 + ManyParts - 7;
    KeyedModule f({partsStatement(ManyParts),
                   "INSERT INTO dbo.ProductionWorkOrder (RecordID, StockCode) VALUES (1, 'P1000000')",
                   QStringLiteral("INSERT INTO dbo.ProductionWorkOrder (RecordID, StockCode) VALUES (2, '%1')")
                       .arg(partCode(far))});
    TableCursor& orders = *f.module->workOrders().WOTable;
    TORVEL_VERIFY_SQL(QVERIFY(orders.first()));
    QCOMPARE(orders.value(u"ProductName").toString(), partName(1000000));
    TORVEL_VERIFY_SQL(QVERIFY(orders.last()));
    QCOMPARE(orders.value(u"ProductName").toString(), partName(far));

    // Choosing a name stores the code of the part showing it.
    const int other = 1000000 + ManyParts / 2;
    // other is 1050000, a part neither order names; setting the looked-up field by name must find
    // that part's code and write it to StockCode.
    TORVEL_VERIFY_SQL({
        QVERIFY(orders.edit());
        orders.setValue(u"ProductName", partName(other));
    });
    QCOMPARE(orders.value(u"StockCode").toString(), partCode(other));
    QCOMPARE(orders.value(u"ProductName").toString(), partName(other));
    // A name no part has raises a DatabaseError instead of being stored, and StockCode keeps the
    // code chosen before it.
    try {
        orders.setValue(u"ProductName", QStringLiteral("No such part"));
        QFAIL("an unknown name was taken");
    } catch (const DatabaseError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("'No such part' is not a valid value")),
                 qPrintable(error.message()));
    }
    QCOMPARE(orders.value(u"StockCode").toString(), partCode(other));
    TORVEL_VERIFY_SQL(QVERIFY(orders.cancel()));

    // The drop-down finds parts by a fragment of their names: the first
    // matches in code order, no more than it shows.
    const GridLookupColumn column = GridLookupColumn::forLookupField(orders.field(u"ProductName"));
    QList<GridLookupItem> matches;
    // matching searches the database for the fragment; the first hit in code order is 1099900 and
    // the last one kept is 1099949, so the list is cut at MostMatches rather than holding every
    // part whose name contains it.
    TORVEL_VERIFY_SQL(matches = column.items.matching(QStringLiteral("ART 10999")));
    QCOMPARE(matches.size(), GridLookupColumn::MostMatches);
    QCOMPARE(matches.first().code.toString(), partCode(1099900));
    QCOMPARE(matches.first().name, partName(1099900));
    QCOMPARE(matches.last().code.toString(), partCode(1099949));
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

// A keyed table reads a code it does not know at once; one still missing is
// remembered, so showing it again reads nothing, until a refresh.
void LookupNamesTest::missingCodeIsReadForOnceUntilRefresh()
{
    ScriptedPrompter prompter;
    // A limit of 0 makes every table keyed, the work centers included.
    KeyedModule f(Machines, 0);
    QVERIFY(f.lookups().keyedNames(LookupTable::WorkCenter));
    // Only the cursor is positioned here; M1's work center name is not asked for until the
    // comparison below.
    TableCursor& machines = machineOn(*f.module, QStringLiteral("M1"));

    // Added by another workstation before this one asked for it.
    TORVEL_VERIFY_SQL(execSql(f.db.connection(), {"INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, "
                                                  "WorkCenterName) VALUES ('WC9', 'Grinding')"}));
    // WC9 was added after the module opened but before M1's name was first asked for; a keyed
    // table reads an unknown code at once, so the name shows without a turn of the event loop.
    QCOMPARE(machines.value(u"WorkCenterName").toString(), QStringLiteral("Grinding"));

    // Moves the same shared cursor to M2, whose work center WC8 is in no row yet, so the read
    // finds nothing and the code is kept as missing.
    machineOn(*f.module, QStringLiteral("M2"));
    QCOMPARE(machines.value(u"WorkCenterName").toString(), QString());
    // Keyed reads so far, to show below that later showings of the missing code cost none.
    const int reads = f.lookups().keyedNames(LookupTable::WorkCenter)->keyedReads();
    TORVEL_VERIFY_SQL(execSql(f.db.connection(), {"INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, "
                                                  "WorkCenterName) VALUES ('WC8', 'Sawing')"}));
    // Even with WC8 now stored, neither showing it again nor a turn of the event loop reads it,
    // and the read count stays the same.
    QCOMPARE(machines.value(u"WorkCenterName").toString(), QString());
    QCoreApplication::processEvents();
    QCOMPARE(machines.value(u"WorkCenterName").toString(), QString());
    QCOMPARE(f.lookups().keyedNames(LookupTable::WorkCenter)->keyedReads(), reads);

    // refresh drops the remembered miss, so the next showing reads WC8 and finds it.
    TORVEL_VERIFY_SQL(machines.refresh());
    QCOMPARE(machines.value(u"WorkCenterName").toString(), QStringLiteral("Sawing"));
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

void LookupNamesTest::writesThroughTheModuleShowAtOnce_data()
{
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("shown");
    QTest::newRow("work center posted") << false << "Grinding";
    QTest::newRow("work center deleted") << true << "";
}

void LookupNamesTest::writesThroughTheModuleShowAtOnce()
{
    QFETCH(bool, remove);
    QFETCH(QString, shown);
    ScriptedPrompter prompter;
    // Every table is keyed, and M1's work center WC9 is not there at open.
    KeyedModule f(Machines, 0);
    TableCursor& centers = *f.module->resources().WorkCenterTable;
    TableCursor& machines = machineOn(*f.module, QStringLiteral("M1"));
    QCOMPARE(machines.value(u"WorkCenterName").toString(), QString());   // kept as missing
    // The first argument of valueChanged is the field name; the spy collects every emission caused
    // by the writes below.
    QSignalSpy shownAgain(&machines, &TableCursor::valueChanged);

    // The insert and post go through the module's own work center cursor; in the second data row
    // the same code is deleted again straight after.
    TORVEL_VERIFY_SQL({
        QVERIFY(centers.insert());
        centers.setValue(u"WorkCenterCode", QStringLiteral("WC9"));
        centers.setValue(u"WorkCenterName", QStringLiteral("Grinding"));
        QVERIFY(centers.post());
        if (remove) {
            QVERIFY(centers.locate(QStringLiteral("WC9")));
            QVERIFY(centers.remove());
        }
    });

    // No refresh and no event loop turn come between the write and this read.
    QCOMPARE(machines.value(u"WorkCenterName").toString(), shown);
    bool told = false;
    // One emission naming WorkCenterName is enough, and emissions for other fields are ignored.
    for (const QList<QVariant>& call : shownAgain) {
        told = told || call.first().toString() == QStringLiteral("WorkCenterName");
    }
    QVERIFY2(told, "the machine's controls were not told to show the name again");
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

void LookupNamesTest::completionMatchesCodeOrNameLiterally_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // Matching ignores case and looks at codes and names alike; results come in code order, AB1
    // before B-7.
    QTest::newRow("fragment of a name, any case") << "bear" << QStringList{"AB1", "B-7"};
    QTest::newRow("fragment of a code") << "x1" << QStringList{"AX1"};
    // If % acted as a wildcard, a% would also match codes such as AB1 and AX1; only A%1 may match.
    QTest::newRow("percent sign taken literally") << "a%" << QStringList{"A%1"};
    // If _ acted as a wildcard, A_ would match AB1 and AX1 as well.
    QTest::newRow("underscore taken literally") << "A_" << QStringList{"A_1"};
    // The escape character has to be escaped itself for c! to match C!1 alone.
    QTest::newRow("escape character taken literally") << "c!" << QStringList{"C!1"};
    // D1's name '50% off_cut' holds both wildcard characters in the typed order.
    QTest::newRow("both in a name") << "% off_" << QStringList{"D1"};
    QTest::newRow("nothing matches") << "zz" << QStringList{};
    // Three letters and more: found through the trigram index where there is one.
    QTest::newRow("longer fragment of a name, any case") << "EARIN" << QStringList{"AB1", "B-7"};
    // Three characters are enough for the trigram route, which must still find a code and not only
    // names.
    QTest::newRow("longer fragment of a code") << "ab1" << QStringList{"AB1"};
    QTest::newRow("longer, percent sign taken literally") << "50% o" << QStringList{"D1"};
    // E1's name holds quotes, OR and *, which a search syntax could read as operators; typed
    // whole, they must match only E1.
    QTest::newRow("quotes and operators taken literally") << "\"XL\" OR gear*" << QStringList{"E1"};
    QTest::newRow("longer, nothing matches") << "zzz" << QStringList{};
}

// Parts written after the schema was made are found by their new names, not
// their old ones, and no longer once deleted.
void LookupNamesTest::completionFollowsWritesToParts()
{
    ScriptedPrompter prompter;
    KeyedModule f(OddParts, 0);
    const GridLookupColumn column = GridLookupColumn::forLookupField(f.module->workOrders().WOPickingTable->field(u"InventoryName"));
    Connection& c = f.db.connection();
    const auto found = [&](const QString& typed) {
        // A failed search returns the error's text as the single entry, so the QCOMPARE below
        // shows it instead of the test stopping on an exception.
        try {
            return codes(column.items.matching(typed));
        } catch (const DatabaseError& error) {
            return QStringList{error.userText()};
        }
    };
    TORVEL_VERIFY_SQL(c.execute(QStringLiteral("UPDATE dbo.Inventory SET InventoryName = 'Gearbox' WHERE StockCode = 'AB1'")));
    QCOMPARE(found(QStringLiteral("gearb")), QStringList{"AB1"});
    // The old name 'Bearing 6204' must no longer find AB1; only B-7's 'Ball BEARING' is left.
    QCOMPARE(found(QStringLiteral("bearing")), QStringList{"B-7"});
    TORVEL_VERIFY_SQL(c.execute(QStringLiteral("UPDATE dbo.Inventory SET StockCode = 'Q9' WHERE StockCode = 'D1'")));
    // D1's part is found by its unchanged name under its new code.
    QCOMPARE(found(QStringLiteral("off_cut")), QStringList{"Q9"});
    TORVEL_VERIFY_SQL(c.execute(QStringLiteral("DELETE FROM dbo.Inventory WHERE StockCode IN ('B-7', 'Q9')")));
    // Both deleted parts are gone from the results.
    QCOMPARE(found(QStringLiteral("bearing")), QStringList{});
    QCOMPARE(found(QStringLiteral("off_cut")), QStringList{});
    TORVEL_VERIFY_SQL(c.execute(QStringLiteral("INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) "
                                               "VALUES ('F1', 'Bearing housing', 'PCS')")));
    // A part inserted now is found, and B-7, deleted above, is not.
    QCOMPARE(found(QStringLiteral("bearing")), QStringList{"F1"});
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

void LookupNamesTest::completionMatchesCodeOrNameLiterally()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    ScriptedPrompter prompter;
    KeyedModule f(OddParts, 0);
    const GridLookupColumn column = GridLookupColumn::forLookupField(f.module->workOrders().WOPickingTable->field(u"InventoryName"));
    // completes() is true for the keyed part table, which asks the database for each fragment
    // typed.
    QVERIFY(column.items.completes());
    QVERIFY(column.items().isEmpty());   // no whole list of a keyed table
    QList<GridLookupItem> matches;
    TORVEL_VERIFY_SQL(matches = column.items.matching(typed));
    QCOMPARE(codes(matches), found);
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

QTEST_MAIN(LookupNamesTest)
#include "tst_LookupNames.moc"
