/*
 * Shows DialogPrompter's error message box for a DatabaseError and checks which buttons it offers.
 * Because error blocks in the box's modal loop, a zero-delay single shot queued beforehand runs
 * inside that loop. It reads the active modal box, records its text and button captions, and
 * closes it with Reconnect if present, else with Ok. The reconnect step is a process-wide setting
 * of Prompter, so cleanup clears it after every row.
 */
#include "widgets/Prompter.h"

#include "dataset/DatabaseError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace torvel;

// The error dialog as the user meets it: a lost database connection offers
// "Reconnect", which runs the step the main window installed; other errors
// offer no such button.
class tst_ErrorDialog : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Prompter::setReconnect({}); }
    void reconnectIsOfferedForALostConnection_data();
    void reconnectIsOfferedForALostConnection();
};

void tst_ErrorDialog::reconnectIsOfferedForALostConnection_data()
{
    QTest::addColumn<bool>("lost");
    QTest::addColumn<bool>("stepInstalled");
    QTest::addColumn<bool>("offered");
    QTest::newRow("lost connection") << true << true << true;
    QTest::newRow("lost connection, nothing to reconnect with") << true << false << false;
    QTest::newRow("refused statement") << false << true << false;
}

void tst_ErrorDialog::reconnectIsOfferedForALostConnection()
{
    QFETCH(bool, lost);
    QFETCH(bool, stepInstalled);
    QFETCH(bool, offered);
    int reconnects = 0;
    if (stepInstalled) {
        // The step only counts calls, so the check after the dialog shows whether clicking
        // Reconnect ran it exactly once.
        Prompter::setReconnect([&reconnects] { ++reconnects; });
    }
    const DatabaseError error = lost ? DatabaseError::lostConnection(QStringLiteral("server closed the connection"))
                                     : DatabaseError(QStringLiteral("Cannot store the record."), QStringLiteral("no"));
    QStringList buttons;
    QString text;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failing QVERIFY here only leaves the lambda; the test itself goes on to the
        // comparisons below.
        QVERIFY(box);
        text = box->text();
        QAbstractButton* reconnect = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
            if (button->text() == QLatin1String("Reconnect")) {
                reconnect = button;
            }
        }
        if (reconnect) {
            QTest::mouseClick(reconnect, Qt::LeftButton);
        } else {
            box->button(QMessageBox::Ok)->click();
        }
    });
    DialogPrompter().error(error);
    QCOMPARE(buttons.contains(QStringLiteral("Reconnect")), offered);
    QCOMPARE(reconnects, offered ? 1 : 0);
    // Only a lost connection gets the lost-connection lead-in before its message.
    QCOMPARE(text.startsWith(QLatin1String("The connection to the database was lost: ")), lost);
}

QTEST_MAIN(tst_ErrorDialog)
#include "tst_ErrorDialog.moc"
