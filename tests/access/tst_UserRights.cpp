/*
 * Tests the handlers that UserRightsHandlers::bind attaches to the data module's user and rights
 * cursors. Moving to a user with no rights rows, or posting a new user, writes five standard "Read
 * only" rows. Deleting a user deletes that user's rights, the "Admin" user cannot be deleted, and
 * a name too long for the rights table gets no rows at all. UsersFixture seeds users through SQL,
 * lets a test change the schema, and binds the handlers before it loads the module. rightsOf reads
 * the rows straight from the database for comparison with standardRows.
 */
#include "access/UserRightsHandlers.h"
#include "data/AccessData.h"
#include "data/ProductionDataModule.h"
#include "dataset/Query.h"
#include "texts/ProductionMessages.h"

#include "AccessFixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <memory>

using namespace torvel;
using namespace torvel::test;

namespace {
using Rows = QList<QStringList>;   // ScreenName, Authority

// The user name is bound as a parameter, so names such as O'Brien need no quoting. Rows are
// sorted, so the order in which they were written does not matter.
Rows rightsOf(Connection& connection, const QString& userName)
{
    Query read(connection);
    read.setLines({QStringLiteral("SELECT ScreenName, Authority FROM dbo.ProductionAuthority"),
                   QStringLiteral("WHERE UserName = :UserName")});
    read.bind(QStringLiteral(":UserName"), userName);
    read.open();
    Rows rows;
    while (read.next()) {
        rows.append({read.value(0).toString(), read.value(1).toString()});
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Five rows, one of them with an empty screen name. They are sorted the same way as rightsOf's
// result so the two compare directly.
Rows standardRows()
{
    Rows rows{{"Operations Plan", "Read only"},
              {"Work Orders", "Read only"},
              {"Workshop Control", "Read only"},
              {"Work Centers", "Read only"},
              {"", "Read only"}};
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The users and rights of the data module on a small set of users, with the
// rules bound as at start-up.
struct UsersFixture {
    // prepare runs after the users are seeded and before the module loads, so any constraint or
    // user it adds is in place when the cursors open. The handlers are bound before loadWith.
    explicit UsersFixture(const std::function<void(Connection&)>& prepare = {})
    {
        addUser(db.connection(), QStringLiteral("Admin"), QStringLiteral("pw"));
        // Admin already has one rights row, so moving to Admin must add nothing.
        addRight(db.connection(), QStringLiteral("Admin"), QStringLiteral("Work Orders"), QStringLiteral("Insert/Delete"));
        addUser(db.connection(), QStringLiteral("Bob"), QVariant());
        addUser(db.connection(), QStringLiteral("O'Brien"), QVariant());
        // Lower-case "admin" is a separate, ordinary user alongside "Admin".
        addUser(db.connection(), QStringLiteral("admin"), QVariant());
        if (prepare) {
            prepare(db.connection());
        }
        module = std::make_unique<ProductionDataModule>();
        UserRightsHandlers::bind(*module, messages);
        module->loadWith(db.definition(), db.parameters());
    }
    // These return references into the module, so they are valid only while module is alive.
    TableCursor& users() const { return *module->access().AuthorityTable; }
    TableCursor& rights() const { return *module->access().PCAuthorityDetailTable; }

    // Declared first, so the prompter exists before the module is built and outlives it.
    ScriptedPrompter prompter;
    TestDatabase db;
    MessageTable messages = productionMessages();
    std::unique_ptr<ProductionDataModule> module;
};
} // namespace

class UserRightsTest : public QObject {
    Q_OBJECT
private slots:
    void movingToAUserWithoutRightsAddsTheStandardRowsOnce();
    void newUserGetsTheStandardRows();
    void refusedStandardRowIsSkippedSilently();
    void deletingAUserRemovesItsRights_data();
    void deletingAUserRemovesItsRights();
    void builtInAdminIsNeverDeleted();
    void nameTooLongForTheRightsGetsNoRows();
};

void UserRightsTest::movingToAUserWithoutRightsAddsTheStandardRowsOnce()
{
    std::unique_ptr<UsersFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<UsersFixture>());
    // Opening the table is no move: nobody got rows yet.
    QCOMPARE(rightsOf(f->db.connection(), QStringLiteral("admin")), Rows{});
    QCOMPARE(rightsOf(f->db.connection(), QStringLiteral("Bob")), Rows{});

    // Locating Bob counts as a move: his five standard rows are written, and the rights cursor
    // shows all five.
    TORVEL_VERIFY_SQL(QVERIFY(f->users().locate(QStringLiteral("Bob"))));
    QCOMPARE(rightsOf(f->db.connection(), QStringLiteral("Bob")), standardRows());
    QCOMPARE(f->rights().rowCount(), 5);

    TORVEL_VERIFY_SQL(QVERIFY(f->users().locate(QStringLiteral("Admin"))));
    QCOMPARE(rightsOf(f->db.connection(), QStringLiteral("Admin")), (Rows{{"Work Orders", "Insert/Delete"}}));
    // Moving back to Bob, who now has rows, still leaves five, so the rows are added once and
    // never duplicated.
    TORVEL_VERIFY_SQL(QVERIFY(f->users().locate(QStringLiteral("Bob"))));
    QCOMPARE(rightsOf(f->db.connection(), QStringLiteral("Bob")).size(), 5);
    QCOMPARE(f->prompter.messages, QStringList{});
}

void UserRightsTest::newUserGetsTheStandardRows()
{
    std::unique_ptr<UsersFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<UsersFixture>());
    // insert() alone writes no rights rows, because the new user has no name yet.
    TORVEL_VERIFY_SQL(QVERIFY(f->users().insert()));
    // A user without a name gets nothing.
    QCOMPARE(rightsOf(f->db.connection(), QString()), Rows{});
    TORVEL_VERIFY_SQL(f->users().setValue(u"UserName", QStringLiteral("Eve")));
    TORVEL_VERIFY_SQL(f->users().setValue(u"Password", QStringLiteral("x")));
    TORVEL_VERIFY_SQL(QVERIFY(f->users().post()));
    QCOMPARE(rightsOf(f->db.connection(), QStringLiteral("Eve")), standardRows());
    // After the post, no rights row is counted under an empty name: the rows were written for
    // "Eve" only.
    QCOMPARE(countRows(f->db.connection(), QStringLiteral("dbo.ProductionAuthority"), QString()), 0);
}

void UserRightsTest::refusedStandardRowIsSkippedSilently()
{
    // The statement depends on the backend. PostgreSQL gets a CHECK constraint and the other
    // backend gets a trigger that aborts the insert. Either way, writing the "Workshop Control"
    // row fails.
    const auto refuseWorkshopControl = [](Connection& connection) {
        const QString statement = TestDatabase::backend() == QLatin1String("postgres")
            ? QStringLiteral("ALTER TABLE dbo.ProductionAuthority ADD CONSTRAINT no_workshop_control "
                             "CHECK (ScreenName <> 'Workshop Control')")
            : QStringLiteral("CREATE TRIGGER dbo.no_workshop_control BEFORE INSERT ON ProductionAuthority "
                             "WHEN NEW.ScreenName = 'Workshop Control' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        connection.execute(statement);
    };
    std::unique_ptr<UsersFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<UsersFixture>(refuseWorkshopControl));
    TORVEL_VERIFY_SQL(QVERIFY(f->users().locate(QStringLiteral("Bob"))));

    // The other four standard rows are still written. The failed row leaves the rights cursor in
    // Browse and shows neither a message nor an error.
    Rows expected = standardRows();
    expected.removeOne(QStringList{"Workshop Control", "Read only"});
    QCOMPARE(rightsOf(f->db.connection(), QStringLiteral("Bob")), expected);
    QCOMPARE(f->rights().state(), TableCursor::State::Browse);
    QCOMPARE(f->prompter.messages, QStringList{});
    QCOMPARE(f->prompter.errors, QStringList{});
}

void UserRightsTest::deletingAUserRemovesItsRights_data()
{
    QTest::addColumn<QString>("userName");
    // The apostrophe checks that the delete handles quoting in the user name.
    QTest::newRow("plain name") << "Bob";
    QTest::newRow("name with an apostrophe") << "O'Brien";
    QTest::newRow("lower-case admin is an ordinary user") << "admin";
}

void UserRightsTest::deletingAUserRemovesItsRights()
{
    QFETCH(QString, userName);
    std::unique_ptr<UsersFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<UsersFixture>());
    TORVEL_VERIFY_SQL(QVERIFY(f->users().locate(userName)));
    QCOMPARE(rightsOf(f->db.connection(), userName).size(), 5);   // with the empty-area row

    // Removing the user deletes the user row and all of its rights rows, while Admin's row is left
    // untouched.
    TORVEL_VERIFY_SQL(QVERIFY(f->users().remove()));
    QCOMPARE(countRows(f->db.connection(), QStringLiteral("dbo.User"), userName), 0);
    QCOMPARE(rightsOf(f->db.connection(), userName), Rows{});
    QCOMPARE(rightsOf(f->db.connection(), QStringLiteral("Admin")), (Rows{{"Work Orders", "Insert/Delete"}}));
}

void UserRightsTest::builtInAdminIsNeverDeleted()
{
    std::unique_ptr<UsersFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<UsersFixture>());
    TORVEL_VERIFY_SQL(QVERIFY(f->users().locate(QStringLiteral("Admin"))));
    bool removed = true;
    // remove() returns false. The user and its single rights row stay, the cursor stays on Admin,
    // and no message is shown.
    TORVEL_VERIFY_SQL(removed = f->users().remove());
    QVERIFY(!removed);
    QCOMPARE(countRows(f->db.connection(), QStringLiteral("dbo.User"), QStringLiteral("Admin")), 1);
    QCOMPARE(rightsOf(f->db.connection(), QStringLiteral("Admin")).size(), 1);
    QCOMPARE(f->users().value(u"UserName").toString(), QStringLiteral("Admin"));
    QCOMPARE(f->prompter.messages, QStringList{});
}

// Rows cut to 25 characters would belong to the user whose name is the cut one.
void UserRightsTest::nameTooLongForTheRightsGetsNoRows()
{
    const QString shortName = QStringLiteral("Maria-Magdalena-Fernandez");   // 25 characters
    // 32 characters, of which the first 25 are exactly shortName.
    const QString longName = shortName + QStringLiteral("-Ortega");
    std::unique_ptr<UsersFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<UsersFixture>([&](Connection& connection) {
        addUser(connection, shortName, QVariant());
        addUser(connection, longName, QVariant());
    }));

    // Moving to the long name writes nothing: no row for the cut name appears, and the rights
    // cursor is empty.
    TORVEL_VERIFY_SQL(QVERIFY(f->users().locate(longName)));

    QCOMPARE(rightsOf(f->db.connection(), shortName), Rows{});
    QCOMPARE(f->rights().rowCount(), 0);
    // Moving to shortName then writes its standard rows, which confirms that none had been written
    // for it earlier.
    TORVEL_VERIFY_SQL(QVERIFY(f->users().locate(shortName)));
    QCOMPARE(rightsOf(f->db.connection(), shortName), standardRows());
}

QTEST_GUILESS_MAIN(UserRightsTest)
#include "tst_UserRights.moc"
