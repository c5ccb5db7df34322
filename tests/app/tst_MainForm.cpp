/*
 * Builds the main window TMainForm over a test database and checks its panels and page tabs, which
 * controls user maintenance shows for each user name, the question asked on closing while a record
 * is being edited, the length limits of the text boxes, the agreement between the message table
 * and the controls' built-in texts, the web pages it loads, and the About box. MainFormFixture
 * creates the scripted prompter, database, data module, session and window in member order; the
 * prompter answers questions and modal dialogs and records what was asked. The pages come from a
 * system folder that a SystemFolder names through the TORVEL_ALIASES environment variable while it
 * lives. The suite's folder, made in initTestCase, holds only calendar.html, while
 * tasksPageRunsItsScript sets up a folder of its own for its lifetime. Page text and script
 * results arrive through callbacks that awaitAnswer waits for.
 */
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
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <QWebEngineView>
#include <memory>
#include <optional>

using namespace torvel;
using namespace torvel::test;

namespace {
// Collects the tab captions in tab order.
QStringList tabTitles(const QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) {
        titles.append(tabs->tabText(i));
    }
    return titles;
}

// The web engine starts a process of its own on first use, which is slow
// under the sanitizers.
constexpr int PageTimeout = 60000;

// Waits for the answer of one of the page's asynchronous calls; empty when
// none came in time.
template <typename Result, typename Ask>
std::optional<Result> awaitAnswer(Ask ask)
{
    // The answer lives in a shared_ptr, so a callback that arrives after this function has given
    // up still writes to live storage instead of a finished stack frame.
    auto answer = std::make_shared<std::optional<Result>>();
    ask([answer](const Result& result) { *answer = result; });
    // qWaitFor keeps processing events while it waits, which the engine needs in order to deliver
    // the answer.
    if (!QTest::qWaitFor([answer] { return answer->has_value(); }, PageTimeout)) {
        return std::nullopt;
    }
    return *answer;
}

QString pageText(LocalPageView& view)
{
    // An empty string when no answer came in time, so a contains() check on it fails.
    return awaitAnswer<QString>([&view](auto done) { view.page()->toPlainText(done); }).value_or(QString());
}

QVariant scriptResult(LocalPageView& view, const QString& script)
{
    // An invalid QVariant when no answer came in time.
    return awaitAnswer<QVariant>([&view, &script](auto done) { view.page()->runJavaScript(script, done); })
        .value_or(QVariant());
}

// A system folder holding the given pages, named by an aliases file of its
// own for as long as it lives.
class SystemFolder {
public:
    // The destructor needs both the previous value and whether the variable was set at all,
    // because it must tell an unset variable from one set to an empty value.
    explicit SystemFolder(const QMap<QString, QByteArray>& pages)
        : m_previousAliases(qgetenv("TORVEL_ALIASES")), m_hadAliases(qEnvironmentVariableIsSet("TORVEL_ALIASES"))
    {
        const QString aliases = filePath(QStringLiteral("aliases.ini"));
        // The aliases file is written inside the temporary folder itself and names that folder as
        // the system folder.
        AliasFile(aliases).writeSystemFolder(m_dir.path());
        // m_written becomes false if the folder is invalid, the aliases file is missing or any
        // page is written short.
        m_written = m_dir.isValid() && QFileInfo::exists(aliases);
        for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
            QFile file(filePath(page.key()));
            // Because of the short-circuit, no further page is written once one write has failed.
            m_written = m_written && file.open(QIODevice::WriteOnly) && file.write(page.value()) == page.value().size();
        }
        // The variable is set even after a failed write, so callers must check isWritten().
        qputenv("TORVEL_ALIASES", aliases.toUtf8());
    }
    // The body restores the variable first; m_dir removes the folder afterwards, when the members
    // are destroyed.
    ~SystemFolder()
    {
        if (m_hadAliases) {
            qputenv("TORVEL_ALIASES", m_previousAliases);
        } else {
            qunsetenv("TORVEL_ALIASES");
        }
    }
    bool isWritten() const { return m_written; }
    QString filePath(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previousAliases;
    bool m_hadAliases;
    bool m_written = false;
};

struct MainFormFixture {
    // The session carries four "Insert/Delete" rights; only the user name differs between rows.
    explicit MainFormFixture(const QString& userName)
        : session(userName, QString(), {"Insert/Delete", "Insert/Delete", "Insert/Delete", "Insert/Delete"})
    {
        addUser(db.connection(), QStringLiteral("Admin"), QStringLiteral("pw"));
        addUser(db.connection(), QStringLiteral("Bob"), QVariant());
        // The module is loaded from the test database's definition and parameters rather than from
        // workstation files.
        module.loadWith(db.definition(), db.parameters());
        form = std::make_unique<TMainForm>(module, session, messages);
        form->show();
    }
    // The window is destroyed before the module and database it uses.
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
public:
    static void initMain() { LocalPageView::prepareProcess(); }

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
    void aMissingPageShowsTheViewsErrorPage();
    void tasksPageRunsItsScript();
    void aboutBoxAndProductInformation();

private:
    std::unique_ptr<SystemFolder> m_systemFolder;
};

void MainFormTest::initTestCase()
{
    // The system folder holds only the calendar page.
    m_systemFolder = std::make_unique<SystemFolder>(
        QMap<QString, QByteArray>{{"calendar.html", "<html><body><p>Shop calendar</p></body></html>"}});
    QVERIFY(m_systemFolder->isWritten());
}

void MainFormTest::cleanupTestCase()
{
    m_systemFolder.reset();
}

void MainFormTest::showsTheSevenPanelsAndTheirTabs()
{
    std::unique_ptr<MainFormFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<MainFormFixture>(QStringLiteral("Admin")));
    TMainForm& form = *f->form;
    // The window opens at 866 by 701.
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
    // The Calendar panel has no page tabs, so its page widget is null.
    QCOMPARE(form.panelPages(Panel::Calendar), nullptr);
    QVERIFY(form.usersScreen());
    // Looking the screen up by name gives the same object as usersScreen().
    QCOMPARE(form.screenWidget(QStringLiteral("UsersScreen")), form.usersScreen());
}

// "Admin" and "admin" get maintenance but "ADMIN" does not, so the name is not matched
// case-insensitively; "Bob" never gets it.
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
    // isVisibleTo(users) checks visibility relative to the screen, whether or not its tab is the
    // current one.
    QCOMPARE(users->toolbar()->isVisibleTo(users), maintenance);
    QCOMPARE(users->rightsGroup()->isVisibleTo(users), maintenance);
    // Every user sees the same five authority choices.
    QCOMPARE(users->authorityChoices(), (QStringList{"None", "Read only", "Insert", "Update", "Insert/Delete"}));
}

// Columns: whether a record is edited, whether storing it is refused, the button answered, whether
// the window closes, and the password left in the table. For example, "Save refused" answers Save,
// the hook throws, the error is reported, the window stays open and the table keeps "pw".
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
    // The prompter returns this button to the question asked on closing.
    f->prompter.askAnswer = QMessageBox::StandardButton(answer);
    TableCursor& users = *f->module.access().AuthorityTable;
    TORVEL_VERIFY_SQL(QVERIFY(users.locate(QStringLiteral("Admin"))));
    if (postRefused) {
        // The hook throws before the row is stored, so Save fails the way a refusal from the
        // server would, and the prompter records the error text.
        users.beforePost.add([] { throw DatabaseError(QStringLiteral("The server refused the row.")); });
    }
    if (editing) {
        TORVEL_VERIFY_SQL(QVERIFY(users.edit()));
        TORVEL_VERIFY_SQL(users.setValue(u"Password", QStringLiteral("typed")));
    }
    // close() runs the window's close handling synchronously, so its outcome can be checked right
    // away.
    f->form->close();
    QCOMPARE(f->form->isVisible(), !closed);
    QCOMPARE(f->prompter.questions,
             editing ? QStringList{"Save the changes to user Admin before closing?"} : QStringList{});
    QCOMPARE(f->prompter.errors, postRefused ? QStringList{"The server refused the row."} : QStringList{});
    // The password is read from dbo.User directly, showing what reached the database independently
    // of the cursor.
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
    // More than 20 editors shows that the search reached the screens' text boxes.
    QVERIFY(editors.size() > 20);
    for (DataLineEdit* editor : editors) {
        const Field* field = editor->field();
        QVERIFY2(field, qPrintable(editor->objectName()));
        // Only string fields with a positive size have a limit to check.
        if (field->type() == FieldType::String && field->size() > 0) {
            // (A user name stops at the 25 characters its rights rows can hold.)
            QVERIFY2(editor->maxLength() <= field->size(),
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(editor->objectName()).arg(editor->maxLength()).arg(field->size())));
        }
    }

    // Typed as a person does: the eleventh character of a ten-character code is not taken.
    auto* code = f->form->findChild<DataLineEdit*>(QStringLiteral("RoutingCodeEdit"));
    QVERIFY(code);
    code->setFocus();
    // Selecting everything first makes the typed text replace whatever the box held.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("RT-VERY-LONG-CODE-XYZ"));
    // "RT-VERY-LONG-CODE-XYZ" is 21 characters long; only the first 10, "RT-VERY-LO", are
    // accepted.
    QCOMPARE(code->text(), QStringLiteral("RT-VERY-LO"));
}

// The controls' English and the message table's must be the same texts, so a
// language file written from the table translates what the controls show.
void MainFormTest::entryTextsOfTheMessageTableMatchTheControls()
{
    // Each key's built-in text must exist and be identical to the table's text, since the table's
    // English is what language files are written from.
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
    QCOMPARE(calendar->objectName(), QStringLiteral("CalendarPanel"));
    QCOMPARE(tasks->objectName(), QStringLiteral("TasksPanel"));
    // tasks.html is absent from the suite's folder, yet its path still points there.
    QCOMPARE(calendar->shownPath(), m_systemFolder->filePath(QStringLiteral("calendar.html")));
    QCOMPARE(tasks->shownPath(), m_systemFolder->filePath(QStringLiteral("tasks.html")));
    // The page must finish loading before its text can be read.
    QTRY_VERIFY_WITH_TIMEOUT(calendar->hasPage(), PageTimeout);
    QVERIFY(pageText(*calendar).contains(QStringLiteral("Shop calendar")));
}

void MainFormTest::aMissingPageShowsTheViewsErrorPage()
{
    std::unique_ptr<MainFormFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<MainFormFixture>(QStringLiteral("Bob")));
    // The Tasks panel's page is not in the system folder. Its load has only
    // been asked for: no event has been handled since the window was shown.
    LocalPageView* tasks = f->form->tasksView();
    // The spy is attached before any event is processed, so the loadFinished signal cannot have
    // been missed.
    QSignalSpy loaded(tasks, &QWebEngineView::loadFinished);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), PageTimeout);
    // The load reports failure.
    QCOMPARE(loaded.first().first().toBool(), false);
    QVERIFY(!tasks->hasPage());
    // The view keeps the requested file as its URL.
    QCOMPARE(tasks->url(), QUrl::fromLocalFile(m_systemFolder->filePath(QStringLiteral("tasks.html"))));
    // The engine's own page says what went wrong; the program adds nothing.
    QVERIFY(pageText(*tasks).contains(QStringLiteral("ERR_FILE_NOT_FOUND")));
    // No message box was shown for the failed load.
    QCOMPARE(f->prompter.messages, QStringList{});
}

void MainFormTest::tasksPageRunsItsScript()
{
    // This folder replaces the suite's TORVEL_ALIASES while it lives. It is made before the
    // fixture so the window reads it, and is destroyed after the fixture, which is declared later.
    const SystemFolder folder(QMap<QString, QByteArray>{
        {"tasks.html", "<html><head><title>not run</title></head><body>"
                       "<p id=\"state\">not run</p>"
                       "<script>document.getElementById('state').textContent = 'ran ' + (6 * 7);"
                       "document.title = 'tasks ' + (6 * 7);</script>"
                       "</body></html>"}});
    QVERIFY(folder.isWritten());
    std::unique_ptr<MainFormFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<MainFormFixture>(QStringLiteral("Bob")));
    LocalPageView* tasks = f->form->tasksView();
    QCOMPARE(tasks->shownPath(), folder.filePath(QStringLiteral("tasks.html")));
    QTRY_VERIFY_WITH_TIMEOUT(tasks->hasPage(), PageTimeout);
    // The title reads "tasks 42" (6 * 7) only if the script ran; the static title is "not run".
    QTRY_COMPARE_WITH_TIMEOUT(tasks->title(), QStringLiteral("tasks 42"), PageTimeout);
    // The page's text is read back through a script run in the page.
    QCOMPARE(scriptResult(*tasks, QStringLiteral("document.getElementById('state').textContent")),
             QVariant(QStringLiteral("ran 42")));
}

void MainFormTest::aboutBoxAndProductInformation()
{
    std::unique_ptr<MainFormFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<MainFormFixture>(QStringLiteral("Bob")));

    // The product information window is already open beside the main window: not modal and kept on
    // top.
    ProductInfoWindow* info = f->form->productInfoWindow();
    QVERIFY(info);
    QVERIFY(info->isVisible());
    QVERIFY(!info->isModal());
    QVERIFY(info->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(info->view()->objectName(), QStringLiteral("ProductInfoBrowser"));
    QTRY_VERIFY_WITH_TIMEOUT(info->view()->hasPage(), PageTimeout);
    QCOMPARE(info->view()->title(), QStringLiteral("Torvel Production Control"));
    QVERIFY(pageText(*info->view()).contains(QStringLiteral("Software Version 2.0")));

    QStringList labels;
    // onExec clicks OK and returns dialog.result(), so the prompter reports what the button set.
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
    // The About action is triggered from the Work Orders toolbar, and the prompter records a
    // single dialog titled "About".
    workOrders->aboutAction()->trigger();
    QCOMPARE(f->prompter.dialogs, QStringList{"About"});
    // The version label holds two spaces, and the translator label is empty.
    QCOMPARE(labels, (QStringList{"Torvel Production Control", "Software  Version 2.0", ""}));
}

QTEST_MAIN(MainFormTest)
#include "tst_MainForm.moc"
