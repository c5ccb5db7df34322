/*
 * Tests LoginCheck against a fresh test database. A data-driven case stores users and rights rows,
 * opens a LoginDatabase on that database, checks a typed user name and password, and compares the
 * accepted session's name, password and four area levels. A second test adds a user on another
 * connection after the checker exists. A third checks which paths the login window and the data
 * module search for the local settings file.
 */
#include "access/LoginCheck.h"
#include "access/LoginDatabase.h"
#include "data/ProductionDataModule.h"
#include "dataset/DatabaseError.h"
#include "dataset/LocalSettingsFile.h"
#include "dataset/ProgramPaths.h"
#include "texts/ProductionMessages.h"

#include "AccessFixtures.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// A row for dbo.ProductionAuthority: the area is written to ScreenName and the level to Authority.
struct RightRow {
    QString userName;
    QString area;
    QString level;
};
using RightRows = QList<RightRow>;
using Levels = QStringList;   // Work Orders, Workshop Control, Operations Plan, Work Centers

// Area names as the default login messages give them; the last data row shows that a translated
// table changes which ScreenName text is matched.
const QString WO = QStringLiteral("Work Orders");
const QString WS = QStringLiteral("Workshop Control");
const QString OP = QStringLiteral("Operations Plan");
const QString WC = QStringLiteral("Work Centers");

// Follows the order given for Levels, so expected rows list the levels in that order.
Levels levelsOf(const LoginSession& session)
{
    return {session.workOrdersLevel(), session.workshopControlLevel(), session.operationsPlanLevel(),
            session.workCentersLevel()};
}

// Replaces the area texts with German ones, so the check matches rights rows written in that
// language.
MessageTable germanLoginMessages()
{
    return MessageTable{{QStringLiteral("StrTitle"), QStringLiteral("Anmeldefehler")},
                        {QStringLiteral("StrPasswordWrong"), QStringLiteral("Falsch")},
                        {QStringLiteral("StrAuthOperationsPlan"), QStringLiteral("Arbeitsplan")},
                        {QStringLiteral("StrAuthWorkOrders"), QStringLiteral("Aufträge")},
                        {QStringLiteral("StrAuthWorkshopControl"), QStringLiteral("Werkstatt")},
                        {QStringLiteral("StrAuthWorkCenters"), QStringLiteral("Arbeitsplätze")}};
}
} // namespace

// Lets a QTest data column and QFETCH carry a RightRows value.
Q_DECLARE_METATYPE(RightRows)

class LoginCheckTest : public QObject {
    Q_OBJECT
private slots:
    void checksPasswordAndReadsLevels_data();
    void checksPasswordAndReadsLevels();
    void userAddedAfterTheWindowOpenedLogsIn();
    void readsSettingsOnlyAtTheProgramFilesPath();
};

void LoginCheckTest::checksPasswordAndReadsLevels_data()
{
    QTest::addColumn<QVariant>("storedPassword");
    QTest::addColumn<QString>("typedUser");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<RightRows>("rights");
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Levels>("levels");

    const RightRows none;
    const Levels empty{{}, {}, {}, {}};
    // A null variant typed as QString, so the stored Password is NULL rather than text.
    const QVariant null{QMetaType(QMetaType::QString)};

    // These rows show how the password is compared. A NULL password accepts only an empty box. The
    // comparison is exact: letter case, a trailing blank and a prefix all cause rejection. The
    // user name is matched with its letter case as well.
    QTest::newRow("NULL password, empty box") << null << "Alice" << "" << none << false << true << empty;
    QTest::newRow("NULL password, typed text") << null << "Alice" << "x" << none << false << false << empty;
    QTest::newRow("empty password, empty box") << QVariant(QString()) << "Alice" << "" << none << false << true << empty;
    QTest::newRow("exact password") << QVariant("Se cret") << "Alice" << "Se cret" << none << false << true << empty;
    QTest::newRow("password differs in case") << QVariant("Secret") << "Alice" << "secret" << none << false << false
                                              << empty;
    QTest::newRow("password with a trailing blank") << QVariant("Secret") << "Alice" << "Secret " << none << false
                                                    << false << empty;
    QTest::newRow("stored password is not a prefix") << QVariant("Secret") << "Alice" << "Sec" << none << false
                                                     << false << empty;
    QTest::newRow("unknown user") << QVariant("Secret") << "Bob" << "Secret" << none << false << false << empty;
    QTest::newRow("user name differs in case") << null << "alice" << "" << none << false << false << empty;

    // Each area's level is read into its own slot of the session.
    QTest::newRow("one level per area")
        << null << "Alice" << ""
        << RightRows{{"Alice", WO, "Insert"}, {"Alice", WS, "Update"}, {"Alice", OP, "Read only"},
                     {"Alice", WC, "Insert/Delete"}}
        << false << true << Levels{"Insert", "Update", "Read only", "Insert/Delete"};
    // When one area has two rows, the level of the later row is the one reported.
    QTest::newRow("later row wins")
        << null << "Alice" << "" << RightRows{{"Alice", WO, "Read only"}, {"Alice", WO, "Insert/Delete"}} << false
        << true << Levels{"Insert/Delete", {}, {}, {}};
    // The level text is not checked against any list; it is passed through as stored.
    QTest::newRow("level kept as stored")
        << null << "Alice" << "" << RightRows{{"Alice", WC, "whatever"}} << false << true
        << Levels{{}, {}, {}, "whatever"};
    // A ScreenName must equal the current message text exactly. Another language, an empty area
    // and a different letter case are all skipped.
    QTest::newRow("area of another language and empty area ignored")
        << null << "Alice" << ""
        << RightRows{{"Alice", "Aufträge", "Insert"}, {"Alice", "", "Insert/Delete"}, {"Alice", "work orders", "Insert"}}
        << false << true << empty;
    QTest::newRow("another user's rights are not read")
        << null << "Alice" << "" << RightRows{{"Bob", WO, "Insert/Delete"}} << false << true << empty;
    // With the German table, only the row named in German counts; the English-named row for the
    // same area is ignored.
    QTest::newRow("translated areas match rows written in that language")
        << null << "Alice" << "" << RightRows{{"Alice", "Aufträge", "Insert"}, {"Alice", WO, "Update"}} << true
        << true << Levels{"Insert", {}, {}, {}};
}

void LoginCheckTest::checksPasswordAndReadsLevels()
{
    QFETCH(QVariant, storedPassword);
    QFETCH(QString, typedUser);
    QFETCH(QString, typedPassword);
    QFETCH(RightRows, rights);
    QFETCH(bool, german);
    QFETCH(bool, accepted);
    QFETCH(Levels, levels);

    // Each data row gets its own database, so rows from one case never reach another.
    TestDatabase db;
    // The second user is added in every case, with a password of its own, next to the case's first
    // user.
    TORVEL_VERIFY_SQL({
        addUser(db.connection(), QStringLiteral("Alice"), storedPassword);
        addUser(db.connection(), QStringLiteral("Bob"), QStringLiteral("pw"));
        for (const RightRow& row : rights) {
            addRight(db.connection(), row.userName, row.area, row.level);
        }
    });

    LoginDatabase login;
    // Opens with the test database's definition and parameters, not the settings files.
    TORVEL_VERIFY_SQL(login.openWith(db.definition(), db.parameters()));
    const MessageTable messages = german ? germanLoginMessages() : loginMessages();
    const LoginCheck check(login.connection(), messages);

    std::optional<LoginSession> session;
    // An empty optional means the login was refused; the levels are compared only for an accepted
    // session.
    TORVEL_VERIFY_SQL(session = check.check(typedUser, typedPassword));
    QCOMPARE(session.has_value(), accepted);
    if (session) {
        // The session carries the name and password exactly as typed.
        QCOMPARE(session->userName(), typedUser);
        QCOMPARE(session->password(), typedPassword);
        QCOMPARE(levelsOf(*session), levels);
    }
}

// Another workstation adds the user while this login window is open.
void LoginCheckTest::userAddedAfterTheWindowOpenedLogsIn()
{
    TestDatabase db;
    LoginDatabase login;
    TORVEL_VERIFY_SQL(login.openWith(db.definition(), db.parameters()));
    const MessageTable messages = loginMessages();
    const LoginCheck check(login.connection(), messages);
    // A separate connection stands for the other workstation. The checker was built before the
    // user existed, so the login succeeds only if check() reads the tables when it is called.
    std::unique_ptr<Connection> other = db.openConnection();
    TORVEL_VERIFY_SQL({
        addUser(*other, QStringLiteral("Carol"), QStringLiteral("pw"));
        addRight(*other, QStringLiteral("Carol"), WC, QStringLiteral("Update"));
    });

    std::optional<LoginSession> session;
    TORVEL_VERIFY_SQL(session = check.check(QStringLiteral("Carol"), QStringLiteral("pw")));

    QVERIFY(session.has_value());
    QCOMPARE(levelsOf(*session), (Levels{{}, {}, {}, "Update"}));
    // A wrong password is still refused after a successful login with the same checker.
    TORVEL_VERIFY_SQL(session = check.check(QStringLiteral("Carol"), QStringLiteral("wrong")));
    QVERIFY(!session.has_value());
}

// The login window finds the server login at the program-files path only,
// while the data module also finds it in the working folder.
void LoginCheckTest::readsSettingsOnlyAtTheProgramFilesPath()
{
    TestDatabase db;
    QTemporaryDir programFiles;
    QTemporaryDir workingFolder;
    // The workstation files go only into the program-files directory that the environment variable
    // below points to.
    db.writeWorkstationFiles(programFiles.path());
    qputenv("TORVEL_PROGRAM_FILES", programFiles.path().toUtf8());
    qunsetenv("TORVEL_ALIASES");

    {
        LoginDatabase login;
        TORVEL_VERIFY_SQL(login.open());
        QCOMPARE(login.localSettings().sqlUser, db.parameters().userName);
    }

    const QString settings = ProgramPaths::settingsFile();
    // Moving the file leaves nothing at the program-files path; making the working folder current
    // then offers the file only there.
    QVERIFY(QFile::rename(settings, QDir(workingFolder.path()).filePath(QStringLiteral("LocalSettings.DB"))));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(workingFolder.path());
    bool failed = false;
    // Opening is expected to throw DatabaseError when the file is found only in the working
    // folder.
    try {
        LoginDatabase login;
        login.open();
    } catch (const DatabaseError&) {
        failed = true;
    }
    QString moduleUser;
    {
        ProductionDataModule module;
        TORVEL_VERIFY_SQL(module.load());
        moduleUser = module.localSettings().sqlUser;
    }
    // The working folder and the environment are restored before the checks, because a failing
    // QVERIFY returns at once and would otherwise leave them changed.
    QDir::setCurrent(previous);
    qunsetenv("TORVEL_PROGRAM_FILES");
    QVERIFY(failed);
    QCOMPARE(moduleUser, db.parameters().userName);
}

QTEST_GUILESS_MAIN(LoginCheckTest)
#include "tst_LoginCheck.moc"
