/*
 * Drives the login splash window through its widgets and checks what it leaves behind: the users
 * it offers, the session it returns on a valid login, the alert and kept boxes on a wrong one, and
 * a rejected result on each way out. LoginFixture seeds a test database with two users and one
 * right, opens the login database on it and shows a fresh form, so every test row starts from the
 * same state. The language test builds its own workstation files and message table file instead.
 */
#include "app/SplashForm.h"

#include "access/LoginDatabase.h"
#include "dataset/LocalSettingsFile.h"
#include "dataset/ProgramPaths.h"
#include "widgets/DesktopAlert.h"

#include "access/AccessFixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace torvel;
using namespace torvel::test;

namespace {
// The users and the right must exist before openWith reads the database, and the form is built on
// the opened login. Members are destroyed in reverse order, so the form goes before the login, the
// database and the prompter.
struct LoginFixture {
    LoginFixture()
    {
        // Admin has a password and one right; Bob has a null password and no rights, so a valid
        // Bob login ends with an empty work orders level.
        addUser(db.connection(), QStringLiteral("Admin"), QStringLiteral("Secret"));
        addUser(db.connection(), QStringLiteral("Bob"), QVariant());
        addRight(db.connection(), QStringLiteral("Admin"), QStringLiteral("Work Orders"), QStringLiteral("Insert"));
        login.openWith(db.definition(), db.parameters());
        form = std::make_unique<TSplashForm>(login);
        form->show();
    }

    // Each box is cleared before typing, so a second call replaces what an earlier call typed; the
    // wrong-login retry relies on this.
    void type(const QString& userName, const QString& password) const
    {
        form->userNameBox()->lineEdit()->clear();
        QTest::keyClicks(form->userNameBox()->lineEdit(), userName);
        form->passwordBox()->clear();
        QTest::keyClicks(form->passwordBox(), password);
    }

    // Returns null when the form has no DesktopAlert child, which the tests read as no alert
    // shown.
    DesktopAlert* alert() const { return form->findChild<DesktopAlert*>(); }

    ScriptedPrompter prompter;
    TestDatabase db;
    LoginDatabase login;
    std::unique_ptr<TSplashForm> form;
};
} // namespace

class SplashFormTest : public QObject {
    Q_OBJECT
private slots:
    void offersTheUsersWithAdminPreset();
    void validLoginClosesTheWindowWithTheSession_data();
    void validLoginClosesTheWindowWithTheSession();
    void wrongLoginAlertsAndKeepsTheBoxes_data();
    void wrongLoginAlertsAndKeepsTheBoxes();
    void exitEndsWithoutSession_data();
    void exitEndsWithoutSession();
    void areaTextsFollowTheLanguage();
};

void SplashFormTest::offersTheUsersWithAdminPreset()
{
    std::unique_ptr<LoginFixture> f;
    // Building the fixture runs SQL, so it is done inside TORVEL_VERIFY_SQL and kept through a
    // pointer.
    TORVEL_VERIFY_SQL(f = std::make_unique<LoginFixture>());
    QComboBox* box = f->form->userNameBox();
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items.append(box->itemText(i));
    }
    // Admin is listed first and preset, and the box is editable so an unlisted name such as Carol
    // can still be typed.
    QCOMPARE(items, (QStringList{"Admin", "Bob"}));
    QCOMPARE(box->currentText(), QStringLiteral("Admin"));
    QVERIFY(box->isEditable());
    QCOMPARE(f->form->passwordBox()->echoMode(), QLineEdit::Password);
    QVERIFY(f->form->windowFlags().testFlag(Qt::FramelessWindowHint));
}

void SplashFormTest::validLoginClosesTheWindowWithTheSession_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("pressEnter");
    QTest::addColumn<QString>("workOrdersLevel");
    QTest::newRow("button") << "Admin" << "Secret" << false << "Insert";
    QTest::newRow("Enter in the password box") << "Admin" << "Secret" << true << "Insert";
    // An empty password is a valid login for Bob because his stored password is null.
    QTest::newRow("no password, no rights") << "Bob" << "" << false << "";
}

void SplashFormTest::validLoginClosesTheWindowWithTheSession()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(bool, pressEnter);
    QFETCH(QString, workOrdersLevel);

    std::unique_ptr<LoginFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<LoginFixture>());
    f->type(userName, password);
    if (pressEnter) {
        QTest::keyClick(f->form->passwordBox(), Qt::Key_Return);
    } else {
        QTest::mouseClick(f->form->loginButton(), Qt::LeftButton);
    }
    // The session carries back exactly what was typed plus the right found for the user.
    QCOMPARE(f->form->result(), int(QDialog::Accepted));
    QVERIFY(!f->form->isVisible());
    QVERIFY(f->form->session().has_value());
    QCOMPARE(f->form->session()->userName(), userName);
    QCOMPARE(f->form->session()->password(), password);
    QCOMPARE(f->form->session()->workOrdersLevel(), workOrdersLevel);
    QVERIFY(!f->alert());
}

void SplashFormTest::wrongLoginAlertsAndKeepsTheBoxes_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    // Matching is case-sensitive: secret fails against the stored Secret.
    QTest::newRow("password in another case") << "Admin" << "secret";
    QTest::newRow("unknown user") << "Carol" << "Secret";
    // A user stored with a null password is refused any non-empty password.
    QTest::newRow("password for a user without one") << "Bob" << "x";
}

void SplashFormTest::wrongLoginAlertsAndKeepsTheBoxes()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);

    std::unique_ptr<LoginFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<LoginFixture>());
    f->type(userName, password);
    QTest::mouseClick(f->form->loginButton(), Qt::LeftButton);

    // A failed login keeps the form open without a session, raises the alert, leaves both boxes as
    // typed and sends nothing through the prompter.
    QVERIFY(f->form->isVisible());
    QVERIFY(!f->form->session());
    DesktopAlert* alert = f->alert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("Login Error"));
    QCOMPARE(alert->text(), QStringLiteral("User name or password is not valid !"));
    QCOMPARE(f->form->userNameBox()->currentText(), userName);
    QCOMPARE(f->form->passwordBox()->text(), password);
    QCOMPARE(f->prompter.messages, QStringList{});

    // No limit on attempts: the right password still gets in.
    f->type(QStringLiteral("Admin"), QStringLiteral("Secret"));
    QTest::mouseClick(f->form->loginButton(), Qt::LeftButton);
    QCOMPARE(f->form->result(), int(QDialog::Accepted));
}

void SplashFormTest::exitEndsWithoutSession_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("exit button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("window closed") << 2;
}

void SplashFormTest::exitEndsWithoutSession()
{
    QFETCH(int, how);
    std::unique_ptr<LoginFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<LoginFixture>());
    // Valid credentials are typed first, so leaving must drop the session even when a login would
    // have succeeded.
    f->type(QStringLiteral("Admin"), QStringLiteral("Secret"));
    if (how == 0) {
        QTest::mouseClick(f->form->exitButton(), Qt::LeftButton);
    } else if (how == 1) {
        QTest::keyClick(f->form->passwordBox(), Qt::Key_Escape);
    } else {
        f->form->close();
    }
    QVERIFY(!f->form->isVisible());
    QCOMPARE(f->form->result(), int(QDialog::Rejected));
    QVERIFY(!f->form->session());
}

// Under another language the login compares the rights rows with the
// translated area texts of the login window's own message table.
void SplashFormTest::areaTextsFollowTheLanguage()
{
    // Bob's Update right is stored under Werkstatt, the text the constants file below gives
    // StrAuthWorkshopControl, so only a login that reads the translated text finds it.
    ScriptedPrompter prompter;
    TestDatabase db;
    TORVEL_VERIFY_SQL({
        addUser(db.connection(), QStringLiteral("Bob"), QVariant());
        addRight(db.connection(), QStringLiteral("Bob"), QStringLiteral("Work Orders"), QStringLiteral("Insert"));
        addRight(db.connection(), QStringLiteral("Bob"), QStringLiteral("Werkstatt"), QStringLiteral("Update"));
    });
    QTemporaryDir programFiles;
    db.writeWorkstationFiles(programFiles.path());
    // The process id makes the language name, and the file names built from it, unique to this
    // run.
    const QString language = QStringLiteral("TestLanguage%1").arg(QCoreApplication::applicationPid());
    LocalSettings settings = LocalSettingsFile::read(QDir(programFiles.path()).filePath("Torvel/LocalSettings.DB"),
                                                     ProgramPaths::localTablePassword());
    settings.language = language;
    LocalSettingsFile::write(QDir(programFiles.path()).filePath("Torvel/LocalSettings.DB"), settings,
                             ProgramPaths::localTablePassword());
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString constants = programFolder.filePath(QStringLiteral("Production.Constants.") + language);
    const QString forms = programFolder.filePath(QStringLiteral("Production.Forms.") + language);
    {
        QFile file(constants);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The angle brackets around the title value are expected to be dropped, as the StrTitle
        // check below shows.
        file.write("[TSplashForm]\nStrAuthWorkshopControl=Werkstatt\nStrTitle=<Anmeldefehler>\n");
    }
    // The variable is unset and both files removed before the session checks run.
    qputenv("TORVEL_PROGRAM_FILES", programFiles.path().toUtf8());

    LoginDatabase login;
    TORVEL_VERIFY_SQL(login.open());
    TSplashForm form(login);
    form.show();
    QCOMPARE(form.messages().text(msg::StrTitle), QStringLiteral("Anmeldefehler"));
    form.userNameBox()->setEditText(QStringLiteral("Bob"));
    // logIn is called directly with an empty password, which Bob's null password accepts.
    form.logIn();
    // The forms file is looked for before cleanup removes it, and the result is checked last.
    const bool written = QFile::exists(forms);
    QFile::remove(constants);
    QFile::remove(forms);
    qunsetenv("TORVEL_PROGRAM_FILES");

    QVERIFY(form.session().has_value());
    QCOMPARE(form.session()->workshopControlLevel(), QStringLiteral("Update"));
    QCOMPARE(form.session()->workOrdersLevel(), QStringLiteral("Insert"));
    QVERIFY(written);   // the form texts file fills itself
}

QTEST_MAIN(SplashFormTest)
#include "tst_SplashForm.moc"
