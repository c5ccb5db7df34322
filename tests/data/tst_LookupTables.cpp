/*
 * Checks names shown through the production module's lookup tables as ModuleFixture sets them up
 * over Rows. A code missing from the table shows empty once, and one turn of the event loop
 * re-reads the table, so a row added elsewhere then shows. A code still missing after that re-read
 * is not read for again until the cursor is refreshed. The Refresh action re-reads drop-down lists
 * as well, and writes through the module's own cursors update both the names and the drop-downs
 * without any event loop turn.
 */
#include "data/ProductionDataModule.h"
#include "data/ResourceData.h"
#include "widgets/DatasetActions.h"
#include "widgets/GridLookupColumn.h"

#include "support/ProductionFixture.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QCoreApplication>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// Machines whose work center and resource group are not known yet, and a
// standard operation whose type is not.
const QStringList Rows = {
    "INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) VALUES ('WC1', 'Turning')",
    "INSERT INTO dbo.Equipment (EquipmentCode, Description, WorkCenterCode, ResourceGroupCode) "
    "VALUES ('M1', 'Lathe', 'WC9', 'RG9')",
    "INSERT INTO dbo.Equipment (EquipmentCode, Description, WorkCenterCode) VALUES ('M2', 'Saw', 'WC8')",
    "INSERT INTO dbo.ProductionStandardOperation (StandardOperationCode, StandardOperationName, TypeID) "
    "VALUES ('OP1', 'Turn', 9)",
};

// Positions the module's shared equipment cursor and returns that same cursor; qFatal ends the run
// if the code is not there.
TableCursor& machineOn(ProductionDataModule& module, const QString& code)
{
    TableCursor& machines = *module.resources().EquipmentTable;
    if (!machines.locate(code)) {
        qFatal("no machine %s", qPrintable(code));
    }
    return machines;
}

// Builds the drop-down from the cursor's lookup field and collects the names in its whole item
// list.
QStringList dropDownNames(const TableCursor& cursor, const QString& lookupField)
{
    QStringList names;
    for (const GridLookupItem& item : GridLookupColumn::forLookupField(cursor.field(lookupField)).items()) {
        names << item.name;
    }
    return names;
}
} // namespace

class LookupTablesTest : public QObject {
    Q_OBJECT
private slots:
    void codeAddedElsewhereShowsAfterOneMiss_data();
    void codeAddedElsewhereShowsAfterOneMiss();
    void missingCodeIsReadForOnceUntilRefresh();
    void refreshActionRereadsTheNamesShown();
    void writesThroughTheModuleShowAtOnce_data();
    void writesThroughTheModuleShowAtOnce();
};

void LookupTablesTest::codeAddedElsewhereShowsAfterOneMiss_data()
{
    // Each row names a cursor the module hands out by name, a record key, the looked-up field, the
    // statement another workstation runs, and the name expected after one miss.
    QTest::addColumn<QString>("cursor");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shownField");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("name");

    QTest::newRow("work center of a machine")
        << "EquipmentTable" << "M1" << "WorkCenterName"
        << "INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) VALUES ('WC9', 'Grinding')"
        << "Grinding";
    QTest::newRow("resource group of a machine")
        << "EquipmentTable" << "M1" << "ResourceGroupName"
        << "INSERT INTO dbo.ProductionCapacityResourceGroup (ResourceGroupCode, ResourceGroupDescription) "
           "VALUES ('RG9', 'Grinders')"
        << "Grinders";
    // The operation's type is looked up by the numeric ID 9 rather than by a code.
    QTest::newRow("type of an operation by its ID")
        << "StdOperationTable" << "OP1" << "OperationTypeName"
        << "INSERT INTO dbo.ProductionOperationType (ID, OperationType) VALUES (9, 'Finishing')" << "Finishing";
}

void LookupTablesTest::codeAddedElsewhereShowsAfterOneMiss()
{
    QFETCH(QString, cursor);
    QFETCH(QString, key);
    QFETCH(QString, shownField);
    QFETCH(QString, added);
    QFETCH(QString, name);
    ScriptedPrompter prompter;
    ModuleFixture f(Rows);
    TableCursor& records = f.module->cursor(cursor);
    QVERIFY(records.locate(key));

    // Another workstation adds the row after this one read its lookup tables.
    TORVEL_VERIFY_SQL(execSql(f.db.connection(), {added}));
    // First showing: the table was read before the insert, so the name is still empty, and this
    // miss is what asks for the re-read.
    QCOMPARE(records.value(shownField).toString(), QString());
    // The re-read does not happen inside the missed value(); this turn of the event loop lets it
    // run.
    QCoreApplication::processEvents();

    QCOMPARE(records.value(shownField).toString(), name);
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

// A code no row holds costs one re-read, not one per showing; the screen's
// refresh reads the table again all the same.
void LookupTablesTest::missingCodeIsReadForOnceUntilRefresh()
{
    ScriptedPrompter prompter;
    ModuleFixture f(Rows);
    TableCursor& machines = machineOn(*f.module, QStringLiteral("M2"));
    QCOMPARE(machines.value(u"WorkCenterName").toString(), QString());
    // This turn spends M2's one re-read while WC8 is still missing.
    QCoreApplication::processEvents();

    TORVEL_VERIFY_SQL(execSql(f.db.connection(), {"INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, "
                                                  "WorkCenterName) VALUES ('WC8', 'Sawing')"}));
    // WC8 is stored now, but the code was already re-read for, so neither showing it nor another
    // turn reads the table.
    QCOMPARE(machines.value(u"WorkCenterName").toString(), QString());
    QCoreApplication::processEvents();
    QCOMPARE(machines.value(u"WorkCenterName").toString(), QString());

    TORVEL_VERIFY_SQL(machines.refresh());
    QCOMPARE(machines.value(u"WorkCenterName").toString(), QStringLiteral("Sawing"));
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

void LookupTablesTest::refreshActionRereadsTheNamesShown()
{
    ScriptedPrompter prompter;
    ModuleFixture f(Rows);
    DataSource& source = *f.module->resources().EquipmentDS;
    // Actions are built over the module's equipment data source; the test triggers their Refresh
    // below as a user would.
    DatasetActions actions(source, QStringLiteral("Equipment"));
    TableCursor& machines = machineOn(*f.module, QStringLiteral("M1"));
    TORVEL_VERIFY_SQL(execSql(f.db.connection(), {"INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, "
                                                  "WorkCenterName) VALUES ('WC7', 'Milling')"}));
    // No machine uses WC7, so nothing shown misses on it, and the drop-down still offers the list
    // read before the insert.
    QVERIFY(!dropDownNames(machines, QStringLiteral("WorkCenterName")).contains(QStringLiteral("Milling")));

    // Refreshing the equipment source must re-read the lookup tables its names come from, not only
    // the machine rows.
    actions.action(DatasetActions::Kind::Refresh)->trigger();

    QVERIFY(dropDownNames(machines, QStringLiteral("WorkCenterName")).contains(QStringLiteral("Milling")));
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

void LookupTablesTest::writesThroughTheModuleShowAtOnce_data()
{
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("shown");
    QTest::newRow("work center posted") << false << "Grinding";
    QTest::newRow("work center deleted") << true << "";
}

void LookupTablesTest::writesThroughTheModuleShowAtOnce()
{
    QFETCH(bool, remove);
    QFETCH(QString, shown);
    ScriptedPrompter prompter;
    ModuleFixture f(Rows);
    TableCursor& centers = *f.module->resources().WorkCenterTable;
    TableCursor& machines = machineOn(*f.module, QStringLiteral("M1"));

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

    // No turn of the event loop: the write itself brought the table up to date.
    QCOMPARE(machines.value(u"WorkCenterName").toString(), shown);
    // The drop-down list follows the same write: Grinding is offered after the post and is gone
    // after the delete.
    QCOMPARE(dropDownNames(machines, QStringLiteral("WorkCenterName")).contains(QStringLiteral("Grinding")), !remove);
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

QTEST_MAIN(LookupTablesTest)
#include "tst_LookupTables.moc"
