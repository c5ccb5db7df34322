#include "app/AboutBox.h"
#include "app/LocalPageView.h"
#include "app/MainForm.h"
#include "app/ProductInfoWindow.h"

#include "access/LoginSession.h"
#include "access/UsersScreen.h"
#include "data/AccessData.h"
#include "data/ProductionDataModule.h"
#include "dataset/AliasFile.h"
#include "texts/ProductionMessages.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DatasetToolbar.h"
#include "workorders/WorkOrderScreen.h"

#include "access/AccessFixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "support/TestSql.h"
#include "dataset/DatabaseError.h"
#include "widgets/EntryTexts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace torvel;
using namespace torvel::test;

namespace {
QStringList tabTitles(const QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) {
        titles.append(tabs->tabText(i));
    }
    return titles;
}

struct MainFormFixture {
    explicit MainFormFixture(const QString& userName)
        : session(userName, QString(), {"Insert/Delete", "Insert/Delete", "Insert/Delete", "Insert/Delete"})
    {
        addUser(db.connection(), QStringLiteral("Admin"), QStringLiteral("pw"));
        addUser(db.connection(), QStringLiteral("Bob"), QVariant());
        module.loadWith(db.definition(), db.parameters());
        form = std::make_unique<TMainForm>(module, session, messages);
        form->show();
    }
    ~MainFormFixture() { form.reset(); }

    ScriptedPrompter prompter;
    TestDatabase db;
    ProductionDataModule module;
    LoginSession session;
    MessageTable messages = productionMessages();
    std::unique_ptr<TMainForm> form;
};
} // namespace

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsTheSevenPanelsAndTheirTabs();
    void userMaintenanceOnlyForTheAdministrator_data();
    void userMaintenanceOnlyForTheAdministrator();
    void closingAsksWhileARecordIsEdited_data();
    void closingAsksWhileARecordIsEdited();
    void entryTextsOfTheMessageTableMatchTheControls();
    void noEditorTakesMoreThanItsFieldHolds();
    void webPagesComeFromTheSystemFolder();
    void aboutBoxAndProductInformation();

private:
    QTemporaryDir m_systemFolder;
};

void MainFormTest::initTestCase()
{
    // An aliases file whose system folder holds only the calendar page.
    const QString aliases = QDir(m_systemFolder.path()).filePath(QStringLiteral("aliases.ini"));
    AliasFile(aliases).writeSystemFolder(m_systemFolder.path());
    QFile calendar(QDir(m_systemFolder.path()).filePath(QStringLiteral("calendar.html")));
    QVERIFY(calendar.open(QIODevice::WriteOnly));
    calendar.write("<html><body><p>Shop calendar</p></body></html>");
    qputenv("TORVEL_ALIASES", aliases.toUtf8());
}

void MainFormTest::cleanupTestCase()
{
    qunsetenv("TORVEL_ALIASES");
}

void MainFormTest::showsTheSevenPanelsAndTheirTabs()
{
    std::unique_ptr<MainFormFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<MainFormFixture>(QStringLiteral("Admin")));
    TMainForm& form = *f->form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Torvel Production Control Software 2.0"));
    QCOMPARE(form.size(), QSize(866, 701));
    QCOMPARE(tabTitles(form.panels()), (QStringList{"Work Orders", "Workshop Control", "Operations Plan",
                                                    "Work Centers", "Calendar", "Tasks", "Descriptions"}));
    QCOMPARE(form.panels()->currentIndex(), 0);
    QCOMPARE(tabTitles(form.panelPages(Panel::WorkOrders)),
             (QStringList{"Work Orders", "Work Order Query", "Parts Query", "Operations Query"}));
    QCOMPARE(tabTitles(form.panelPages(Panel::WorkshopControl)),
             (QStringList{"Labor Feedback", "Operation Query", "Move Query", "Rework/Reject Query", "Downtime Query"}));
    QCOMPARE(tabTitles(form.panelPages(Panel::OperationsPlan)),
             (QStringList{"Routing and Operation Plan", "Standard Bill Of Material Structure", "Custom BOM Archives",
                          "Standard Operations"}));
    QCOMPARE(tabTitles(form.panelPages(Panel::WorkCenters)),
             (QStringList{"Equipments", "Resource Groups", "Work Centers"}));
    QCOMPARE(tabTitles(form.panelPages(Panel::Descriptions)), (QStringList{"Departments", "Users"}));
    QCOMPARE(form.panelPages(Panel::Calendar), nullptr);
    QVERIFY(form.usersScreen());
    QCOMPARE(form.screenWidget(QStringLiteral("UsersScreen")), form.usersScreen());
}

void MainFormTest::userMaintenanceOnlyForTheAdministrator_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<bool>("maintenance");
    QTest::newRow("Admin") << "Admin" << true;
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("ADMIN") << "ADMIN" << false;
    QTest::newRow("ordinary user") << "Bob" << false;
}

void MainFormTest::userMaintenanceOnlyForTheAdministrator()
{
    QFETCH(QString, userName);
    QFETCH(bool, maintenance);
    std::unique_ptr<MainFormFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<MainFormFixture>(userName));
    UsersScreen* users = f->form->usersScreen();
    QCOMPARE(users->toolbar()->isVisibleTo(users), maintenance);
    QCOMPARE(users->rightsGroup()->isVisibleTo(users), maintenance);
    QCOMPARE(users->authorityChoices(), (QStringList{"None", "Read only", "Insert", "Update", "Insert/Delete"}));
}

void MainFormTest::closingAsksWhileARecordIsEdited_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("postRefused");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("storedPassword");
    QTest::newRow("nothing edited: no question") << false << false << int(QMessageBox::Cancel) << true << "pw";
    QTest::newRow("Cancel keeps the window and the edit") << true << false << int(QMessageBox::Cancel) << false << "pw";
    QTest::newRow("Discard closes without storing") << true << false << int(QMessageBox::Discard) << true << "pw";
    QTest::newRow("Save stores and closes") << true << false << int(QMessageBox::Save) << true << "typed";
    QTest::newRow("Save refused keeps the window") << true << true << int(QMessageBox::Save) << false << "pw";
}

void MainFormTest::closingAsksWhileARecordIsEdited()
{
    QFETCH(bool, editing);
    QFETCH(bool, postRefused);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, storedPassword);
    std::unique_ptr<MainFormFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<MainFormFixture>(QStringLiteral("Admin")));
    f->prompter.askAnswer = QMessageBox::StandardButton(answer);
    TableCursor& users = *f->module.access().AuthorityTable;
    TORVEL_VERIFY_SQL(QVERIFY(users.locate(QStringLiteral("Admin"))));
    if (postRefused) {
        users.beforePost.add([] { throw DatabaseError(QStringLiteral("The server refused the row.")); });
    }
    if (editing) {
        TORVEL_VERIFY_SQL(QVERIFY(users.edit()));
        TORVEL_VERIFY_SQL(users.setValue(u"Password", QStringLiteral("typed")));
    }
    f->form->close();
    QCOMPARE(f->form->isVisible(), !closed);
    QCOMPARE(f->prompter.questions,
             editing ? QStringList{"Save the changes to user Admin before closing?"} : QStringList{});
    QCOMPARE(f->prompter.errors, postRefused ? QStringList{"The server refused the row."} : QStringList{});
    QCOMPARE(test::firstValue(f->db.connection(), QStringLiteral("SELECT Password FROM dbo.User WHERE UserName = ?"),
                              {QStringLiteral("Admin")})
                 .toString(),
             storedPassword);
    if (editing && !closed) {
        // Nothing typed was lost.
        QCOMPARE(users.state(), TableCursor::State::Edit);
        QCOMPARE(users.value(u"Password").toString(), QStringLiteral("typed"));
    }
}

// Every text box of every screen stops at its field's size, so nothing typed
// is cut without a word when the record is stored.
void MainFormTest::noEditorTakesMoreThanItsFieldHolds()
{
    std::unique_ptr<MainFormFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<MainFormFixture>(QStringLiteral("Admin")));
    const auto editors = f->form->findChildren<DataLineEdit*>();
    QVERIFY(editors.size() > 20);
    for (DataLineEdit* editor : editors) {
        const Field* field = editor->field();
        QVERIFY2(field, qPrintable(editor->objectName()));
        if (field->type() == FieldType::String && field->size() > 0) {
            QVERIFY2(editor->maxLength() == field->size(),
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(editor->objectName()).arg(editor->maxLength()).arg(field->size())));
        }
    }

    // Typed as a person does: the eleventh character of a ten-character code is not taken.
    auto* code = f->form->findChild<DataLineEdit*>(QStringLiteral("RoutingCodeEdit"));
    QVERIFY(code);
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("RT-VERY-LONG-CODE-XYZ"));
    QCOMPARE(code->text(), QStringLiteral("RT-VERY-LO"));
}

// The controls' English and the message table's must be the same texts, so a
// language file written from the table translates what the controls show.
void MainFormTest::entryTextsOfTheMessageTableMatchTheControls()
{
    const MessageTable table = productionMessages();
    const QList<QStringView> keys = entryTextKeys();
    QVERIFY(!keys.isEmpty());
    for (QStringView key : keys) {
        QVERIFY2(!EntryTexts::builtIn(key.toString()).isEmpty(), qPrintable(key.toString()));
        QCOMPARE(table.text(key), EntryTexts::builtIn(key.toString()));
    }
}

void MainFormTest::webPagesComeFromTheSystemFolder()
{
    std::unique_ptr<MainFormFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<MainFormFixture>(QStringLiteral("Bob")));
    LocalPageView* calendar = f->form->calendarView();
    LocalPageView* tasks = f->form->tasksView();
    QCOMPARE(calendar->shownPath(), QDir(m_systemFolder.path()).filePath(QStringLiteral("calendar.html")));
    QVERIFY(calendar->hasPage());
    QVERIFY(calendar->toPlainText().contains(QStringLiteral("Shop calendar")));
    QCOMPARE(tasks->shownPath(), QDir(m_systemFolder.path()).filePath(QStringLiteral("tasks.html")));
    QVERIFY(!tasks->hasPage());
    QVERIFY(tasks->toPlainText().contains(QStringLiteral("tasks.html")));
}

void MainFormTest::aboutBoxAndProductInformation()
{
    std::unique_ptr<MainFormFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<MainFormFixture>(QStringLiteral("Bob")));

    ProductInfoWindow* info = f->form->productInfoWindow();
    QVERIFY(info);
    QVERIFY(info->isVisible());
    QVERIFY(!info->isModal());
    QVERIFY(info->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(info->view()->hasPage());
    QVERIFY(info->view()->toPlainText().contains(QStringLiteral("Torvel Production Control")));

    QStringList labels;
    f->prompter.onExec = [&labels](QDialog& dialog) {
        for (const char* name : {"ProductName", "Version", "TranlatorLabel"}) {
            labels.append(dialog.findChild<QLabel*>(QString::fromLatin1(name))->text());
        }
        QTest::mouseClick(qobject_cast<TAboutBox*>(&dialog)->okButton(), Qt::LeftButton);
        return dialog.result();
    };
    // The Work Orders toolbar's "About".
    auto* workOrders = f->form->findChild<WorkOrderScreen*>();
    QVERIFY(workOrders);
    workOrders->aboutAction()->trigger();
    QCOMPARE(f->prompter.dialogs, QStringList{"About"});
    QCOMPARE(labels, (QStringList{"Torvel Production Control", "Software  Version 2.0", ""}));
}

QTEST_MAIN(MainFormTest)
#include "tst_MainForm.moc"
