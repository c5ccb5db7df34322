#include "widgets/DesktopAlert.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QScreen>
#include <QTest>

using namespace torvel;
using namespace std::chrono_literals;

class DesktopAlertTest : public QObject {
    Q_OBJECT

private slots:
    void showsNearTheBottomRightCornerWithoutTakingFocus();
    void goesAwayByItselfAfterItsTimeout();
    void clickClosesIt();
    void showingAgainRestartsTheCountdown();
};

void DesktopAlertTest::showsNearTheBottomRightCornerWithoutTakingFocus()
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    edit->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), edit);

    QPointer<DesktopAlert> alert =
        DesktopAlert::popup("Login Error", "User name or password is not valid !", &window, 10s);
    QVERIFY(alert);
    QVERIFY(alert->isVisible());
    QVERIFY(alert->isWindow());
    QCOMPARE(alert->title(), QStringLiteral("Login Error"));
    QCOMPARE(alert->text(), QStringLiteral("User name or password is not valid !"));

    const QRect area = window.screen()->availableGeometry();
    const QRect frame = alert->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1 outside the screen").arg(frame.x())));
    QVERIFY(frame.right() > area.right() - 64);
    QVERIFY(frame.bottom() > area.bottom() - 64);
    QVERIFY(frame.height() > 20);

    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(QApplication::activeWindow(), &window);

    // Typing goes on into the window the user was in.
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    delete alert;
}

void DesktopAlertTest::goesAwayByItselfAfterItsTimeout()
{
    QPointer<DesktopAlert> alert = DesktopAlert::popup("Title", "Text", nullptr, 150ms);
    QSignalSpy closed(alert.data(), &DesktopAlert::closed);
    QVERIFY(alert->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(alert.isNull(), 5000); // closed and deleted itself
    QCOMPARE(closed.count(), 1);
}

void DesktopAlertTest::clickClosesIt()
{
    DesktopAlert alert;
    alert.setTimeout(10s);
    alert.setTitle("Title");
    alert.setText("Text");
    QSignalSpy closed(&alert, &DesktopAlert::closed);
    alert.showAlert();
    QVERIFY(alert.isVisible());
    QTest::mouseClick(&alert, Qt::LeftButton);
    QVERIFY(!alert.isVisible());
    QCOMPARE(closed.count(), 1);
}

void DesktopAlertTest::showingAgainRestartsTheCountdown()
{
    DesktopAlert alert;
    alert.setTimeout(1500ms);
    alert.showAlert();
    QTest::qWait(900);
    alert.showAlert();
    QTest::qWait(900);
    QVERIFY(alert.isVisible()); // past the first countdown, well within the second
    QTRY_VERIFY_WITH_TIMEOUT(!alert.isVisible(), 5000);
}

QTEST_MAIN(DesktopAlertTest)
#include "tst_DesktopAlert.moc"
