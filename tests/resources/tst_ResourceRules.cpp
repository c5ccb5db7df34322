/*
 * Tests the resource module's data rules directly on its table cursors, with no screens. The rules
 * covered: deleting a machine also removes its plan, calibration and flexible rows; a failed
 * delete leaves every row in place; starting a picture first posts a pending new machine; and the
 * group and work center machine lists follow the current row. Each test builds a fresh
 * ResourceFixture, with handlers bound after the guards. It then calls TableCursor methods and
 * checks the database with countWhere or scalar. ScriptedPrompter records the questions, messages
 * and errors raised on the way.
 */
#include "ResourceFixture.h"
#include "resources/MachineLists.h"
#include "support/RefusedDeletes.h"

#include "support/ScriptedPrompter.h"
#include "widgets/ImageView.h"
#include "widgets/QueryResultModel.h"

#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// Tables whose EquipmentCode rows go with a machine on delete. dependentCounts reports them in
// this order, and the failing-delete test drops EquipmentFlexible and removes it as the last
// entry.
const QStringList MachineDependents = {QStringLiteral("dbo.EquipmentMaintenancePlan"),
                                       QStringLiteral("dbo.EquipmentCalibration"),
                                       QStringLiteral("dbo.EquipmentFlexible")};

// One count per table, in the order given. For example, M1 on the fixture rows gives {2, 1, 1}:
// plans P1 and P2, one calibration and one flexible row.
QList<int> dependentCounts(Connection& connection, const QString& code, const QStringList& tables)
{
    QList<int> counts;
    for (const QString& table : tables) {
        counts << countWhere(connection, table, QStringLiteral("EquipmentCode"), code);
    }
    return counts;
}

// The machine lists as the resource group and work center screens hold them.
struct ScreenMachineLists {
    explicit ScreenMachineLists(ResourceData& data)
        : groups(MachineLists::ofResourceGroups(data, &screen)), centers(MachineLists::ofWorkCenters(data, &screen))
    {
    }
    // Declared before groups and centers because members are built in declaration order, so screen
    // already exists when the initializer list passes its address.
    QObject screen;
    QueryResultModel* groups;
    QueryResultModel* centers;
};

// Sorted so that comparisons don't depend on the query's row order; "O'NEIL-1" sorts after the
// codes starting with M.
QStringList listedMachines(const QueryResultModel& model)
{
    QStringList codes;
    for (int row = 0; row < model.rowCount(); ++row) {
        codes << model.value(row, u"EquipmentCode").toString();
    }
    codes.sort();
    return codes;
}
} // namespace

class ResourceRulesTest : public QObject {
    Q_OBJECT
private slots:
    void guardsFindEveryGuardedDataset();
    void machineDeleteTakesItsDependentRows_data();
    void machineDeleteTakesItsDependentRows();
    void failedMachineDeleteLeavesEverything_data();
    void failedMachineDeleteLeavesEverything();
    void pictureOnANewMachineStoresTheMachineFirst();
    void pictureOnAMachineWithoutCodeStartsNothing();
    void machineListFollowsTheCurrentRow_data();
    void machineListFollowsTheCurrentRow();
    void machineWithoutLocationOrCenterIsListedWithEmptyNames();
    void machineListIsReadAfreshOnlyOnAMove();
    void newGroupListsMachinesWithAnEmptyCode();
    void failingMachineListStaysEmptyAndQuiet();
    void listOfAClosedScreenIsNoLongerRead();
};

// The before column follows MachineDependents. M2 has no dependent rows, and O'NEIL-1 checks that
// a code with an apostrophe is quoted in every dependent delete.
void ResourceRulesTest::machineDeleteTakesItsDependentRows_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<int>>("before");
    QTest::newRow("with plans, calibration and flexible fields") << "M1" << QList<int>{2, 1, 1};
    QTest::newRow("without dependent rows") << "M2" << QList<int>{0, 0, 0};
    QTest::newRow("code with an apostrophe") << "O'NEIL-1" << QList<int>{1, 1, 1};
}

void ResourceRulesTest::machineDeleteTakesItsDependentRows()
{
    QFETCH(QString, code);
    QFETCH(QList<int>, before);
    ScriptedPrompter prompter;
    ResourceFixture f;
    TableCursor& machines = *f.data().EquipmentTable;
    // Counted before the delete because picture rows are expected to survive it. M1 has one
    // picture row; the other rows have none.
    const int pictures = countWhere(f.connection(), QStringLiteral("dbo.EquipmentPicture"),
                                    QStringLiteral("EquipmentCode"), code);
    QCOMPARE(dependentCounts(f.connection(), code, MachineDependents), before);

    QVERIFY(machines.locate(code));
    bool removed = false;
    // The assignment sits inside the macro so that removed keeps what remove returned.
    TORVEL_VERIFY_SQL(removed = machines.remove());
    QVERIFY(removed);

    // A single confirmation covers the machine and all its dependent tables.
    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(countWhere(f.connection(), QStringLiteral("dbo.Equipment"), QStringLiteral("EquipmentCode"), code), 0);
    QCOMPARE(dependentCounts(f.connection(), code, MachineDependents), (QList<int>{0, 0, 0}));
    // Another machine's rows and the machine's own picture stay.
    QCOMPARE(dependentCounts(f.connection(), QStringLiteral("M3"), MachineDependents), (QList<int>{1, 1, 1}));
    QCOMPARE(countWhere(f.connection(), QStringLiteral("dbo.EquipmentPicture"), QStringLiteral("EquipmentCode"), code),
             pictures);
}

// Two ways to fail: refuseRowDeletes blocks the machine row itself, or a dependent delete fails
// because its table no longer exists.
void ResourceRulesTest::failedMachineDeleteLeavesEverything_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("the machine row is refused") << "row";
    QTest::newRow("the last dependent delete fails") << "dependent";
}

void ResourceRulesTest::failedMachineDeleteLeavesEverything()
{
    QFETCH(QString, failure);
    ScriptedPrompter prompter;
    ResourceFixture f;
    QStringList tables = MachineDependents;
    if (failure == QLatin1String("row")) {
        refuseRowDeletes(f.db, QStringLiteral("Equipment"));
    } else {
        // A dropped table can't be counted, so it is also taken out of the list compared below; it
        // is the last entry, which is why removeLast fits.
        f.connection().execute(QStringLiteral("DROP TABLE dbo.EquipmentFlexible"));
        tables.removeLast();
    }
    TableCursor& machines = *f.data().EquipmentTable;
    const QList<int> before = dependentCounts(f.connection(), QStringLiteral("M1"), tables);
    QVERIFY(machines.locate(QStringLiteral("M1")));

    // After the exception, the cursor is still on M1 in Browse, and the machine row and all
    // remaining dependent counts equal their values from before the delete.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, machines.remove());

    QCOMPARE(machines.value(u"EquipmentCode").toString(), QStringLiteral("M1"));
    QCOMPARE(machines.state(), TableCursor::State::Browse);
    QCOMPARE(countWhere(f.connection(), QStringLiteral("dbo.Equipment"), QStringLiteral("EquipmentCode"),
                        QStringLiteral("M1")),
             1);
    QCOMPARE(dependentCounts(f.connection(), QStringLiteral("M1"), tables), before);
}

// Starting a picture while the machine is in Insert posts the machine first (state back to Browse,
// Description stored), then opens a picture row keyed to M9.
void ResourceRulesTest::pictureOnANewMachineStoresTheMachineFirst()
{
    ScriptedPrompter prompter;
    ResourceFixture f;
    TableCursor& machines = *f.data().EquipmentTable;
    TableCursor& pictures = *f.data().PictureTable;
    QVERIFY(machines.insert());
    machines.setValue(u"EquipmentCode", QStringLiteral("M9"));
    machines.setValue(u"Description", QStringLiteral("Press"));

    bool started = false;
    TORVEL_VERIFY_SQL(started = pictures.insert());
    QVERIFY(started);
    QCOMPARE(machines.state(), TableCursor::State::Browse);
    QCOMPARE(scalar(f.connection(), QStringLiteral("SELECT Description FROM dbo.Equipment WHERE EquipmentCode = 'M9'"))
                 .toString(),
             QStringLiteral("Press"));
    QCOMPARE(pictures.value(u"EquipmentCode").toString(), QStringLiteral("M9"));

    // A small filled image encoded by ImageView::toJpeg, so the stored Picture can be compared
    // byte for byte.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QByteArray jpeg = ImageView::toJpeg(image);
    pictures.setValue(u"Picture", jpeg);
    TORVEL_VERIFY_SQL(pictures.post());
    QCOMPARE(scalar(f.connection(), QStringLiteral("SELECT Picture FROM dbo.EquipmentPicture WHERE EquipmentCode = 'M9'"))
                 .toByteArray(),
             jpeg);
}

// With no code on the pending machine, pictures.insert throws DatabaseError. The machine keeps its
// Insert state, the picture cursor stays in Browse, and Equipment still holds the fixture's five
// rows.
void ResourceRulesTest::pictureOnAMachineWithoutCodeStartsNothing()
{
    ScriptedPrompter prompter;
    ResourceFixture f;
    TableCursor& machines = *f.data().EquipmentTable;
    TableCursor& pictures = *f.data().PictureTable;
    QVERIFY(machines.insert());
    machines.setValue(u"Description", QStringLiteral("Press"));

    QVERIFY_THROWS_EXCEPTION(DatabaseError, pictures.insert());
    QCOMPARE(machines.state(), TableCursor::State::Insert);
    QCOMPARE(pictures.state(), TableCursor::State::Browse);
    QCOMPARE(scalar(f.connection(), QStringLiteral("SELECT COUNT(*) FROM dbo.Equipment")).toInt(), 5);
}

// WC9 has no machines. M0 names WC7, which is not a work center, so it appears in no list here.
// The O'K row checks quoting of the group code.
void ResourceRulesTest::machineListFollowsTheCurrentRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("machines");
    QTest::newRow("group with two machines") << "CapacityResourceGroupsTable" << "G1" << QStringList{"M1", "M2"};
    QTest::newRow("group with one machine") << "CapacityResourceGroupsTable" << "G2" << QStringList{"M3"};
    QTest::newRow("group code with an apostrophe") << "CapacityResourceGroupsTable" << "O'K" << QStringList{"O'NEIL-1"};
    QTest::newRow("work center") << "WorkCenterTable" << "WC1" << QStringList{"M1", "O'NEIL-1"};
    QTest::newRow("work center without machines") << "WorkCenterTable" << "WC9" << QStringList{};
}

void ResourceRulesTest::machineListFollowsTheCurrentRow()
{
    QFETCH(QString, table);
    QFETCH(QString, code);
    QFETCH(QStringList, machines);
    ResourceFixture f;
    TableCursor& owner = f.module->cursor(table);
    ScreenMachineLists lists(f.data());
    QueryResultModel& list = table == QLatin1String("WorkCenterTable") ? *lists.centers : *lists.groups;
    // Moving to the last row first makes locate a real move even when code is the row the cursor
    // opened on; the lists are read only on a move.
    QVERIFY(owner.last());
    QVERIFY(owner.locate(code));
    QCOMPARE(listedMachines(list), machines);
}

// M2 has neither work center nor location, yet it is listed; its name columns come back empty
// while M1 shows Turning and Hall A.
void ResourceRulesTest::machineWithoutLocationOrCenterIsListedWithEmptyNames()
{
    ResourceFixture f;
    QVERIFY(f.data().CapacityResourceGroupsTable->locate(QStringLiteral("G1")));
    ScreenMachineLists lists(f.data());
    const QueryResultModel& list = *lists.groups;
    QCOMPARE(list.rowCount(), 2);
    for (int row = 0; row < list.rowCount(); ++row) {
        const bool bare = list.value(row, u"EquipmentCode").toString() == QLatin1String("M2");
        QCOMPARE(list.value(row, u"WorkCenterName").toString(), bare ? QString() : QStringLiteral("Turning"));
        QCOMPARE(list.value(row, u"LocationName").toString(), bare ? QString() : QStringLiteral("Hall A"));
    }
}

void ResourceRulesTest::machineListIsReadAfreshOnlyOnAMove()
{
    ResourceFixture f;
    ScreenMachineLists lists(f.data());
    TableCursor& groups = *f.data().CapacityResourceGroupsTable;
    QVERIFY(groups.locate(QStringLiteral("G1")));
    // M5 is written behind the cursor's back. A refresh while staying on G1 leaves the list as it
    // was, and only leaving for G2 and coming back reads it again.
    execSql(f.connection(), {QStringLiteral("INSERT INTO dbo.Equipment (EquipmentCode, ResourceGroupCode) "
                                            "VALUES ('M5', 'G1')")});
    TORVEL_VERIFY_SQL(groups.refresh());
    QCOMPARE(listedMachines(*lists.groups), (QStringList{"M1", "M2"}));

    QVERIFY(groups.locate(QStringLiteral("G2")));
    QVERIFY(groups.locate(QStringLiteral("G1")));
    QCOMPARE(listedMachines(*lists.groups), (QStringList{"M1", "M2", "M5"}));
}

// The new group row has an empty code, so the list shows the machines whose ResourceGroupCode is
// empty, which here is only M0. Cancel returns to G2 and its machine M3.
void ResourceRulesTest::newGroupListsMachinesWithAnEmptyCode()
{
    ResourceFixture f;
    ScreenMachineLists lists(f.data());
    TableCursor& groups = *f.data().CapacityResourceGroupsTable;
    QVERIFY(groups.locate(QStringLiteral("G2")));
    QVERIFY(groups.insert());
    QCOMPARE(listedMachines(*lists.groups), QStringList{"M0"});
    QVERIFY(groups.cancel());
    QCOMPARE(listedMachines(*lists.groups), QStringList{"M3"});
}

// Dropping MaintenanceLocation after WC1's list was read makes the next list query fail. Moving to
// WC2 must then leave the list with no rows and put nothing in front of the user.
void ResourceRulesTest::failingMachineListStaysEmptyAndQuiet()
{
    ScriptedPrompter prompter;
    ResourceFixture f;
    ScreenMachineLists lists(f.data());
    TableCursor& centers = *f.data().WorkCenterTable;
    QVERIFY(centers.locate(QStringLiteral("WC1")));
    QCOMPARE(lists.centers->rowCount(), 2);
    f.connection().execute(QStringLiteral("DROP TABLE dbo.MaintenanceLocation"));

    QVERIFY(centers.locate(QStringLiteral("WC2")));
    QCOMPARE(lists.centers->rowCount(), 0);
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(prompter.errors.isEmpty());
}

// The first lists object is destroyed at the end of its scope. Moving the cursor afterwards must
// still succeed, and the second object's list must show G2's machine.
void ResourceRulesTest::listOfAClosedScreenIsNoLongerRead()
{
    ResourceFixture f;
    TableCursor& groups = *f.data().CapacityResourceGroupsTable;
    {
        ScreenMachineLists closed(f.data());
        QVERIFY(groups.locate(QStringLiteral("G1")));
        QCOMPARE(listedMachines(*closed.groups), (QStringList{"M1", "M2"}));
    }
    ScreenMachineLists lists(f.data());
    QVERIFY(groups.locate(QStringLiteral("G2")));
    QCOMPARE(listedMachines(*lists.groups), QStringList{"M3"});
}

// Builds a bare module without the fixture and installs the guards with a default session. install
// returns the dataset names it could not find, compared case-insensitively here.
void ResourceRulesTest::guardsFindEveryGuardedDataset()
{
    TestDatabase db;
    ProductionDataModule module;
    module.loadWith(db.definition(), db.parameters());
    const LoginSession session;
    const MessageTable messages = productionMessages();
    const QStringList missing = RecordGuards::install(module, session, messages);
    for (const char* name : {"EquipmentTable", "PictureTable", "WorkCenterTable"}) {
        QVERIFY2(!missing.contains(QLatin1String(name), Qt::CaseInsensitive), name);
        QVERIFY2(module.findCursor(QString::fromLatin1(name)), name);
    }
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ResourceRulesTest)
#include "tst_ResourceRules.moc"
