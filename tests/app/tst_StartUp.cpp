/*
 * Checks that start-up guards the right datasets: a production data module is loaded from demo
 * content, StartUp::bindSubsystems binds it for a session whose four levels are all Read only, and
 * one insert is then tried on the dataset of each data row. A guarded dataset must refuse with an
 * Access denied message through the prompter; the others must accept the insert, which is then
 * cancelled.
 */
#include "app/StartUp.h"

#include "access/LoginSession.h"
#include "data/ProductionDataModule.h"
#include "texts/ProductionMessages.h"

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace torvel;
using namespace torvel::test;

class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void everyGuardedDatasetIsGuarded_data();
    void everyGuardedDatasetIsGuarded();
};

void StartUpTest::everyGuardedDatasetIsGuarded_data()
{
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<bool>("guarded");
    for (const char* name : {"WOTable", "FeedbackTable", "PartTable", "RoutingTable", "StdOperationTable", "BOMTable",
                             "EquipmentTable", "WorkCenterTable"}) {
        QTest::newRow(name) << name << true;
    }
    // These two datasets must accept an insert even from the read-only user.
    QTest::newRow("CapacityResourceGroupsTable") << "CapacityResourceGroupsTable" << false;
    QTest::newRow("AuthorityTable") << "AuthorityTable" << false;
}

// The start-up binds the guards to every dataset of the guard table that the
// data module has, and a read-only user is refused on each of them.
void StartUpTest::everyGuardedDatasetIsGuarded()
{
    QFETCH(QString, dataset);
    QFETCH(bool, guarded);

    ScriptedPrompter prompter;
    TestDatabase db(TestDatabase::Content::Demo);
    ProductionDataModule module;
    TORVEL_VERIFY_SQL(module.loadWith(db.definition(), db.parameters()));
    const LoginSession session(QStringLiteral("Reader"), {}, {"Read only", "Read only", "Read only", "Read only"});
    const MessageTable messages = productionMessages();
    QStringList missing;
    // The list the binding returns must be empty here.
    TORVEL_VERIFY_SQL(missing = StartUp::bindSubsystems(module, session, messages));
    QCOMPARE(missing, QStringList{});

    TableCursor& cursor = module.cursor(dataset);
    bool inserted = false;
    TORVEL_VERIFY_SQL(inserted = cursor.insert());
    QCOMPARE(inserted, !guarded);
    QCOMPARE(prompter.messages, guarded ? QStringList{"Access denied!"} : QStringList{});
    // An accepted insert is cancelled so no new row stays pending in the cursor.
    if (inserted) {
        TORVEL_VERIFY_SQL(cursor.cancel());
    }
}

QTEST_MAIN(StartUpTest)
#include "tst_StartUp.moc"
