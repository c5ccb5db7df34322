/*
 * Drives the conflict dialog through DatasetActions on a cursor over dbo.TstItem, while a second
 * connection changes or deletes the stored row behind it. init() stores one item with code
 * L25-00001 and Qty 1 and labels Code as Lot No, so the dialog's texts can be compared whole.
 * ConflictPrompter records each error and then shows it the way the program does. answerWith()
 * scripts which button to press and notes the dialog's text, details and buttons. Each test then
 * checks the cursor's state and, through the second connection, what the database holds.
 */
#include "CursorTestCase.h"
#include "CursorTestTables.h"

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include "dataset/DataSource.h"
#include "texts/ProductionMessages.h"
#include "widgets/ConflictTexts.h"
#include "widgets/EntryTexts.h"
#include "dataset/DatabaseError.h"
#include "widgets/ConflictDialog.h"
#include "widgets/DatasetActions.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// Shows errors as the program does (the conflict dialog for a refused
// write) and answers the dialog by pressing the named button.
class ConflictPrompter : public ScriptedPrompter {
public:
    // The scripted version runs first, then the base Prompter's, which puts up the ConflictDialog
    // that onExec answers.
    void error(const DatabaseError& error) override
    {
        ScriptedPrompter::error(error);
        Prompter::error(error);   // the program's own way: offers the conflict's choices
    }
};
} // namespace

// The user's side of a write another workstation got in the way of: the
// Post and Refresh buttons, the dialog, its choices and what they store.
class ConflictDialogTest : public CursorTestCase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The base creates the database and tables first; only after that can a second connection
        // to it be opened.
        CursorTestCase::initTestCase();
        m_other = m_db->openConnection();
    }
    void init()
    {
        // Each test starts from the same single row, with a fresh cursor, source and actions built
        // on it in that order.
        clearTestTables(connection());
        execute(connection(), QStringLiteral("INSERT INTO dbo.TstItem (Code, Name, Qty) VALUES ('L25-00001', 'Alpha', 1)"));
        m_items = itemCursor(connection());
        // The conflict text shows this label, not the column name, as 'Lot No: ...'.
        m_items->field(u"Code").setDisplayLabel(QStringLiteral("Lot No"));
        TORVEL_VERIFY_SQL(m_items->open());
        m_source = std::make_unique<DataSource>(*m_items);
        m_actions = std::make_unique<DatasetActions>(*m_source, QStringLiteral("Item"));
    }
    void cleanup()
    {
        // These are released in reverse order of creation, because the actions were built on the
        // source and the source on the cursor.
        m_actions.reset();
        m_source.reset();
        m_items.reset();
    }
    void cleanupTestCase()
    {
        // The second connection is closed before the base drops the database.
        m_other.reset();
        CursorTestCase::cleanupTestCase();
    }

    void postOfAChangedRecordOffersTheChoices_data();
    void postOfAChangedRecordOffersTheChoices();
    void postOfADeletedRecordOffersToKeepIt_data();
    void postOfADeletedRecordOffersToKeepIt();
    void refreshWhileEditingAsksFirst_data();
    void refreshWhileEditingAsksFirst();
    void textsComeFromTheMessageTable();
    void refusedDeleteShowsTheStoredRecord_data();
    void refusedDeleteShowsTheStoredRecord();

private:
    void trigger(DatasetActions::Kind kind) { m_actions->action(kind)->trigger(); }
    // Presses the button `name` of the dialog shown, after noting what it said.
    void answerWith(ConflictPrompter& prompter, const QString& name)
    {
        // The callback takes the place of the dialog's exec; a dialog that is not a
        // ConflictDialog, or one without the named button, is rejected as if it had been closed.
        prompter.onExec = [this, name](QDialog& dialog) {
            auto* conflict = qobject_cast<ConflictDialog*>(&dialog);
            if (!conflict) {
                return int(QDialog::Rejected);
            }
            m_shown = conflict->text();
            m_details = conflict->details();
            m_offered.clear();
            // Buttons are listed by objectName in child order, and the tests compare that order as
            // the order offered.
            for (QPushButton* button : conflict->findChildren<QPushButton*>()) {
                m_offered << button->objectName();
            }
            auto* button = conflict->findChild<QPushButton*>(name);
            if (!button) {
                return int(QDialog::Rejected);
            }
            // Clicking sets the dialog's result, which is returned as exec's result would be.
            button->click();
            return conflict->result();
        };
    }
    QVariant stored(const QString& column)
    {
        // This reads through the second connection, so it gets what is stored and not what the
        // cursor holds; with one row, the first value is that row's.
        return firstValue(*m_other, QStringLiteral("SELECT %1 FROM dbo.TstItem").arg(column));
    }
    int storedRows() { return firstValue(*m_other, QStringLiteral("SELECT COUNT(*) FROM dbo.TstItem")).toInt(); }

    std::unique_ptr<Connection> m_other;
    std::unique_ptr<TableCursor> m_items;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<DatasetActions> m_actions;
    QString m_shown;
    QString m_details;
    QStringList m_offered;
};

void ConflictDialogTest::postOfAChangedRecordOffersTheChoices_data()
{
    // Code is changed elsewhere in every row, so storedCode is always LOT-A1; the rows differ in
    // whether the user's Qty 5.5 reaches the database and what stays on screen.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<double>("storedQty");
    QTest::addColumn<double>("shownQty");

    // Reload takes the other user's code and keeps the edit open with my Qty, to be posted again.
    QTest::newRow("reload and keep my changes") << "ConflictReloadButton" << "edit-then-post" << "LOT-A1" << 5.5 << 5.5;
    QTest::newRow("discard my changes") << "ConflictDiscardButton" << "browse" << "LOT-A1" << 1.0 << 1.0;
    // Cancel leaves the edit open with my 5.5 on screen but nothing stored.
    QTest::newRow("cancel") << "ConflictCancelButton" << "edit" << "LOT-A1" << 1.0 << 5.5;
}

void ConflictDialogTest::postOfAChangedRecordOffersTheChoices()
{
    QFETCH(QString, button);
    QFETCH(QString, state);
    QFETCH(QString, storedCode);
    QFETCH(double, storedQty);
    QFETCH(double, shownQty);
    ConflictPrompter prompter;
    answerWith(prompter, button);

    trigger(DatasetActions::Kind::Edit);
    m_items->setValue(u"Qty", 5.5);
    // The other connection changes Code between the edit and the post, so the post is refused with
    // a conflict.
    execute(*m_other, QStringLiteral("UPDATE dbo.TstItem SET Code = 'LOT-A1'"));
    trigger(DatasetActions::Kind::Post);

    QCOMPARE(prompter.dialogs.size(), 1);
    // The first line is the general message; the second names the changed field by its label, with
    // the old and new values.
    QCOMPARE(m_shown, QStringLiteral("The record was changed or deleted by another user.\n"
                                     "Lot No: L25-00001 \u2192 LOT-A1 (changed by another user)"));
    QCOMPARE(m_offered, (QStringList{"ConflictDetailsButton", "ConflictReloadButton", "ConflictDiscardButton",
                                     "ConflictCancelButton"}));
    // The details hold the refused UPDATE with its values written in and no '?' markers left: the
    // new Qty and the code as it was read.
    QVERIFY2(m_details.startsWith(QLatin1String("UPDATE ")), qPrintable(m_details));
    QVERIFY2(!m_details.contains(QLatin1Char('?')), qPrintable(m_details));
    QVERIFY2(m_details.contains(QLatin1String("5.5")) && m_details.contains(QLatin1String("'L25-00001'")),
             qPrintable(m_details));

    if (state == QLatin1String("edit-then-post")) {
        QCOMPARE(m_items->state(), TableCursor::State::Edit);
        QCOMPARE(m_items->value(u"Code").toString(), QStringLiteral("LOT-A1"));
        // Posting the reloaded record succeeds, so the dialog count stays at one.
        trigger(DatasetActions::Kind::Post);
        QCOMPARE(prompter.dialogs.size(), 1);
        QCOMPARE(m_items->state(), TableCursor::State::Browse);
    } else {
        QCOMPARE(m_items->state(), state == QLatin1String("edit") ? TableCursor::State::Edit : TableCursor::State::Browse);
    }
    QCOMPARE(m_items->value(u"Qty").toDouble(), shownQty);
    QCOMPARE(stored(QStringLiteral("Code")).toString(), storedCode);
    QCOMPARE(stored(QStringLiteral("Qty")).toDouble(), storedQty);
}

void ConflictDialogTest::postOfADeletedRecordOffersToKeepIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("rows");
    QTest::newRow("keep as a new record") << "ConflictKeepAsNewButton" << 1;
    QTest::newRow("discard my changes") << "ConflictDiscardButton" << 0;
}

void ConflictDialogTest::postOfADeletedRecordOffersToKeepIt()
{
    QFETCH(QString, button);
    QFETCH(int, rows);
    ConflictPrompter prompter;
    answerWith(prompter, button);

    trigger(DatasetActions::Kind::Edit);
    m_items->setValue(u"Name", QStringLiteral("Typed"));
    // With the row deleted elsewhere, the post finds nothing, and the dialog offers Keep as new in
    // place of Reload.
    execute(*m_other, QStringLiteral("DELETE FROM dbo.TstItem"));
    trigger(DatasetActions::Kind::Post);
    QCOMPARE(m_shown, QStringLiteral("The record was deleted by another user."));
    QCOMPARE(m_offered, (QStringList{"ConflictDetailsButton", "ConflictKeepAsNewButton", "ConflictDiscardButton",
                                     "ConflictCancelButton"}));
    if (rows == 1) {
        // Keep as new turns the edit into an insert of the typed record, which the next post
        // stores.
        QCOMPARE(m_items->state(), TableCursor::State::Insert);
        trigger(DatasetActions::Kind::Post);
        QCOMPARE(stored(QStringLiteral("Name")).toString(), QStringLiteral("Typed"));
    } else {
        QCOMPARE(m_items->state(), TableCursor::State::Browse);
        // Discard shows the table as it is stored now, which has no rows.
        QVERIFY(m_items->isEmpty());
    }
    QCOMPARE(storedRows(), rows);
    // There is one dialog in either case, because the post after Keep as new raised none.
    QCOMPARE(prompter.dialogs.size(), 1);
}

void ConflictDialogTest::refreshWhileEditingAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("state");
    QTest::addColumn<double>("storedQty");
    // Save posts Qty 5.5, Discard drops it, and Cancel stops the refresh and keeps the edit open.
    QTest::newRow("save") << int(QMessageBox::Save) << "browse" << 5.5;
    QTest::newRow("discard") << int(QMessageBox::Discard) << "browse" << 1.0;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << "edit" << 1.0;
}

void ConflictDialogTest::refreshWhileEditingAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, state);
    QFETCH(double, storedQty);
    ConflictPrompter prompter;
    prompter.askAnswer = QMessageBox::StandardButton(answer);

    trigger(DatasetActions::Kind::Edit);
    m_items->setValue(u"Qty", 5.5);
    trigger(DatasetActions::Kind::Refresh);
    // Refresh asks exactly once, before reading anything, and no error is raised on any path.
    QCOMPARE(prompter.questions, QStringList{QStringLiteral("Save the changes before refreshing?")});
    QCOMPARE(m_items->state(), state == QLatin1String("edit") ? TableCursor::State::Edit : TableCursor::State::Browse);
    QCOMPARE(stored(QStringLiteral("Qty")).toDouble(), storedQty);
    QVERIFY(prompter.errors.isEmpty());
}

void ConflictDialogTest::textsComeFromTheMessageTable()
{
    // The program's table holds every text with the dialog's own English.
    const MessageTable table = productionMessages();
    // Every key ConflictTexts knows must have the same English in the production message table as
    // the dialog's built-in text.
    for (const QString& key : ConflictTexts::keys()) {
        QCOMPARE(table.text(key), ConflictTexts::builtIn(key));
    }
    // A language chosen for the controls is the dialog's too.
    EntryTexts::setProvider([](const QString& key) {
        return key == QLatin1String("StrConflictDeleted") ? QStringLiteral("Der Datensatz wurde gel\u00f6scht.")
                                                          : QString();
    });
    ConflictPrompter prompter;
    answerWith(prompter, QStringLiteral("ConflictCancelButton"));
    trigger(DatasetActions::Kind::Edit);
    m_items->setValue(u"Name", QStringLiteral("Typed"));
    execute(*m_other, QStringLiteral("DELETE FROM dbo.TstItem"));
    trigger(DatasetActions::Kind::Post);
    // The provider is cleared before the checks, so a failing QCOMPARE, which returns early,
    // cannot leave it set for later tests.
    EntryTexts::setProvider({});
    QCOMPARE(m_shown, QStringLiteral("Der Datensatz wurde gel\u00f6scht."));
    // Cancel keeps the user's edit exactly as it was.
    QCOMPARE(m_items->state(), TableCursor::State::Edit);
    QCOMPARE(m_items->value(u"Name").toString(), QStringLiteral("Typed"));
}

void ConflictDialogTest::refusedDeleteShowsTheStoredRecord_data()
{
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rowsShown");
    QTest::newRow("changed") << "UPDATE dbo.TstItem SET Code = 'LOT-A1'"
                             << "The record was changed or deleted by another user.\n"
                                "Lot No: L25-00001 \u2192 LOT-A1 (changed by another user)"
                             << 1;
    QTest::newRow("deleted") << "DELETE FROM dbo.TstItem" << "The record was deleted by another user." << 0;
}

void ConflictDialogTest::refusedDeleteShowsTheStoredRecord()
{
    QFETCH(QString, theirs);
    QFETCH(QString, message);
    QFETCH(int, rowsShown);
    ConflictPrompter prompter;
    // Confirming the delete question makes the delete actually run against the changed row.
    prompter.confirmAnswer = true;
    // A refused delete offers only Details and Close, since there is no edit of the user's to
    // keep.
    answerWith(prompter, QStringLiteral("ConflictCloseButton"));
    execute(*m_other, theirs);
    trigger(DatasetActions::Kind::Delete);
    QCOMPARE(m_shown, message);
    QCOMPARE(m_offered, (QStringList{"ConflictDetailsButton", "ConflictCloseButton"}));
    QVERIFY2(m_details.startsWith(QLatin1String("DELETE ")), qPrintable(m_details));
    // After the message the screen shows the record as stored now.
    QCOMPARE(m_items->rowCount(), rowsShown);
    if (rowsShown > 0) {
        QCOMPARE(m_items->value(u"Code").toString(), QStringLiteral("LOT-A1"));
    }
    // The screen and the database agree: either the one changed row or none.
    QCOMPARE(storedRows(), rowsShown);
}

QTEST_MAIN(ConflictDialogTest)
#include "tst_ConflictDialog.moc"
