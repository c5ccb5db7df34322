/*
 * Tests the users screen on a data module with the rights handlers bound: the user list dialog,
 * the choices in the authority column, and how a user name longer than the 25 characters the
 * rights keep is handled, both when typed and when set directly. UsersScreenFixture seeds one role
 * and three users, binds the handlers, loads the module and shows the screen with the
 * administrator controls visible. Actions are found by object name and triggered.
 * ScriptedPrompter's onExec stands in for a modal dialog's run.
 */
#include "access/TUserLookup.h"
#include "access/UserRightsHandlers.h"
#include "access/UsersScreen.h"
#include "data/AccessData.h"
#include "data/ProductionDataModule.h"
#include "texts/ProductionMessages.h"
#include "widgets/DataGrid.h"
#include "widgets/GridLookupColumn.h"
#include "widgets/GridSourceModel.h"

#include "AccessFixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using namespace torvel;
using namespace torvel::test;

namespace {
struct UsersScreenFixture {
    UsersScreenFixture()
    {
        Connection& c = db.connection();
        // Role 1 exists, but Bob's RoleID 7 matches no role. Bob is therefore listed with an empty
        // role, like Admin, who has none.
        c.execute(QStringLiteral("INSERT INTO dbo.Role (RoleID, RoleDescription) VALUES (1, 'Planner')"));
        addUser(c, QStringLiteral("Admin"), QStringLiteral("pw"));
        addUser(c, QStringLiteral("Zoe"), QVariant());
        addUser(c, QStringLiteral("Bob"), QVariant());
        c.execute(QStringLiteral("UPDATE dbo.User SET RoleID = 1 WHERE UserName = 'Zoe'"));
        c.execute(QStringLiteral("UPDATE dbo.User SET RoleID = 7 WHERE UserName = 'Bob'"));
        UserRightsHandlers::bind(module, messages);
        module.loadWith(db.definition(), db.parameters());
        screen = std::make_unique<UsersScreen>(module);
        screen->setAdministratorControlsVisible(true);
        // The screen is shown so that the line edit in typedUserNameStopsAtTheRightsWidth can take
        // focus.
        screen->show();
    }

    ScriptedPrompter prompter;
    TestDatabase db;
    MessageTable messages = productionMessages();
    ProductionDataModule module;
    std::unique_ptr<UsersScreen> screen;
};

// Finds the list action by its object name.
QAction* listAction(const UsersScreen& screen)
{
    return screen.findChild<QAction*>(QStringLiteral("UserList"));
}

// qFatal ends the run when the screen has no action of that name, rather than going on with a null
// pointer.
void trigger(const UsersScreen& screen, const QString& action)
{
    auto* found = screen.findChild<QAction*>(action);
    if (!found) {
        qFatal("no action %s", qPrintable(action));
    }
    found->trigger();
}

// One character longer than the 25 that a user name may have.
const QString Alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");   // 26 characters
} // namespace

class UsersScreenTest : public QObject {
    Q_OBJECT
private slots:
    void listShowsUsersWithTheirRoleAndMovesToTheChoice_data();
    void listShowsUsersWithTheirRoleAndMovesToTheChoice();
    void authorityColumnOffersTheLevels();
    void typedUserNameStopsAtTheRightsWidth();
    void longerUserNameIsRefusedOnPost();
};

void UsersScreenTest::listShowsUsersWithTheirRoleAndMovesToTheChoice_data()
{
    QTest::addColumn<QString>("pick");   // empty: the dialog is closed without a choice
    QTest::addColumn<QString>("expectedUser");
    QTest::newRow("choice") << "Zoe" << "Zoe";
    // With no choice, the user cursor stays on Admin, where the loaded module starts.
    QTest::newRow("no choice") << "" << "Admin";
}

void UsersScreenTest::listShowsUsersWithTheirRoleAndMovesToTheChoice()
{
    QFETCH(QString, pick);
    QFETCH(QString, expectedUser);
    std::unique_ptr<UsersScreenFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<UsersScreenFixture>());
    QCOMPARE(f->module.access().AuthorityTable->value(u"UserName").toString(), QStringLiteral("Admin"));

    QList<QStringList> shown;
    // Replaces the dialog's modal run. It records the user and role columns of every visible row.
    // It then rejects the dialog if pick is not shown, or makes pick's row current, chooses it and
    // returns the dialog's own result.
    f->prompter.onExec = [&shown, pick](QDialog& dialog) {
        // The cast assumes the only dialog opened here is the user lookup; prompter.dialogs
        // confirms the title below.
        auto& lookup = static_cast<TUserLookup&>(dialog);
        GridSourceModel* model = lookup.grid().model();
        int pickRow = -1;
        for (int visible : lookup.grid().visibleSourceRows()) {
            const QString user = model->valueAt(visible, 0).toString();
            shown.append({user, model->valueAt(visible, 1).toString()});
            if (user == pick) {
                pickRow = visible;
            }
        }
        if (pickRow < 0) {
            return int(QDialog::Rejected);
        }
        model->setCurrentRow(pickRow);
        lookup.chooseCurrentRow();
        return lookup.result();
    };
    listAction(*f->screen)->trigger();

    QCOMPARE(f->prompter.dialogs, QStringList{"Select a user"});
    // Users are listed by name. Bob's unknown role 7 shows as empty, just like Admin's missing
    // role.
    QCOMPARE(shown, (QList<QStringList>{{"Admin", ""}, {"Bob", ""}, {"Zoe", "Planner"}}));
    QCOMPARE(f->module.access().AuthorityTable->value(u"UserName").toString(), expectedUser);
    QCOMPARE(f->prompter.errors, QStringList{});
}

void UsersScreenTest::authorityColumnOffersTheLevels()
{
    std::unique_ptr<UsersScreenFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<UsersScreenFixture>());
    // Translated level names: the column offers whatever list it is given, in the same order.
    const QStringList levels{"Keine", "Nur lesen", "Einfügen", "Ändern", "Einfügen/Löschen"};
    f->screen->setAuthorityChoices(levels);
    DataGrid* grid = f->screen->rightsGrid();
    const GridLookupColumn* column = grid->lookupColumn(grid->columnOf(u"Authority"));
    QVERIFY(column);
    QCOMPARE(column->keyField, QStringLiteral("Authority"));
    QStringList offered;
    for (const GridLookupItem& item : column->items()) {
        offered.append(item.name);
        // Each item's code equals its name, so the level text itself is what gets stored in
        // Authority.
        QCOMPARE(item.code.toString(), item.name);
    }
    QCOMPARE(offered, levels);
}

void UsersScreenTest::typedUserNameStopsAtTheRightsWidth()
{
    std::unique_ptr<UsersScreenFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<UsersScreenFixture>());
    trigger(*f->screen, QStringLiteral("UserInsert"));
    auto* edit = f->screen->findChild<QLineEdit*>(QStringLiteral("UserNameEdit"));
    QVERIFY(edit);
    edit->setFocus();

    // Types 26 letters into the edit. Only the first 25 are kept, and the post then succeeds with
    // no error.
    QTest::keyClicks(edit, Alphabet);
    trigger(*f->screen, QStringLiteral("UserPost"));

    const QString kept = Alphabet.left(25);
    QCOMPARE(f->prompter.errors, QStringList{});
    QCOMPARE(f->module.access().AuthorityTable->state(), TableCursor::State::Browse);
    QCOMPARE(countRows(f->db.connection(), QStringLiteral("dbo.User"), kept), 1);
    // The new user's standard rights rows carry the whole name.
    QCOMPARE(countRows(f->db.connection(), QStringLiteral("dbo.ProductionAuthority"), kept), 5);
}

void UsersScreenTest::longerUserNameIsRefusedOnPost()
{
    std::unique_ptr<UsersScreenFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<UsersScreenFixture>());
    TableCursor& users = *f->module.access().AuthorityTable;
    trigger(*f->screen, QStringLiteral("UserInsert"));
    // setValue bypasses the edit's length limit, so all 26 characters reach the post.
    TORVEL_VERIFY_SQL(users.setValue(u"UserName", Alphabet));

    trigger(*f->screen, QStringLiteral("UserPost"));

    // The post is refused with the too-long message. The cursor stays in Insert with the full name
    // still there, and neither table gets a row, not even under the 25-character prefix.
    QCOMPARE(f->prompter.messages, QStringList{f->messages.text(msg::StrUserNameTooLong)});
    QCOMPARE(f->prompter.messages.first(), QStringLiteral("A user name can have at most 25 characters."));
    QCOMPARE(users.state(), TableCursor::State::Insert);
    QCOMPARE(users.value(u"UserName").toString(), Alphabet);
    QCOMPARE(countRows(f->db.connection(), QStringLiteral("dbo.User"), Alphabet), 0);
    QCOMPARE(countRows(f->db.connection(), QStringLiteral("dbo.ProductionAuthority"), Alphabet.left(25)), 0);
}

// A full GUI application is needed because the screen and its widgets are shown.
QTEST_MAIN(UsersScreenTest)
#include "tst_UsersScreen.moc"
