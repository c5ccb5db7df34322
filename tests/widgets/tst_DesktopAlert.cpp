/*
 * Drives DesktopAlert through its public calls and checks where it appears, that keyboard focus
 * stays in the window the user was in, and how it closes. The countdown that ends an alert can be
 * swapped through setCountdown for ManualCountdown, which records each start and stop as text and
 * fires expired only when the test calls expire, so timing checks become exact comparisons of step
 * lists. The last test keeps the default countdown and waits on it for up to thirty seconds.
 */
#include "widgets/AlertCountdown.h"
#include "widgets/DesktopAlert.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QScreen>
#include <QTest>

using namespace torvel;
using namespace std::chrono_literals;

namespace {
// A countdown the test ends itself; it notes every start and stop, so a test
// checks what the alert asked of it, not how long anything took.
class ManualCountdown : public AlertCountdown {
public:
    // Records the requested length in milliseconds, e.g. 150ms becomes "start 150", and starts
    // nothing, so the alert stays up until expire is called.
    void start(std::chrono::milliseconds length) override
    {
        steps << QStringLiteral("start %1").arg(length.count());
    }
    void stop() override { steps << QStringLiteral("stop"); }
    // Emits the base class's expired signal, as a real countdown would when it runs out.
    void expire() { emit expired(); }

    QStringList steps;
};
} // namespace

class DesktopAlertTest : public QObject {
    Q_OBJECT

private slots:
    void showsNearTheBottomRightCornerWithoutTakingFocus();
    void goesAwayByItselfWhenItsCountdownEnds();
    void clickClosesIt();
    void showingAgainRestartsTheCountdown();
    void waitsOnARealTimerUnlessToldOtherwise();
};

void DesktopAlertTest::showsNearTheBottomRightCornerWithoutTakingFocus()
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    edit->setFocus();
    // Waits for activation so that the focus checks made after the alert appears start from a
    // known state.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), edit);

    QPointer<DesktopAlert> alert =
        DesktopAlert::popup("Login Error", "User name or password is not valid !", &window, 10s);
    QVERIFY(alert);
    QVERIFY(alert->isVisible());
    QVERIFY(alert->isWindow());
    QCOMPARE(alert->title(), QStringLiteral("Login Error"));
    QCOMPARE(alert->text(), QStringLiteral("User name or password is not valid !"));

    // availableGeometry leaves out areas such as task bars, so the whole frame must fit inside it;
    // right and bottom edges within 64 pixels of that area's edges count as the bottom-right
    // corner.
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = alert->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1 outside the screen").arg(frame.x())));
    QVERIFY(frame.right() > area.right() - 64);
    QVERIFY(frame.bottom() > area.bottom() - 64);
    QVERIFY(frame.height() > 20);

    // Gives any activation the alert might cause time to be processed before focus is checked
    // again.
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(QApplication::activeWindow(), &window);

    // Typing goes on into the window the user was in.
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    // Deleting through the QPointer does nothing if the alert had already gone, since the pointer
    // then holds null.
    delete alert;
}

void DesktopAlertTest::goesAwayByItselfWhenItsCountdownEnds()
{
    QPointer<DesktopAlert> alert = DesktopAlert::popup("Title", "Text", nullptr, 150ms);
    QSignalSpy closed(alert.data(), &DesktopAlert::closed);
    auto* countdown = new ManualCountdown;
    // The replacement is started at once with the timeout given to popup, as the single step
    // "start 150" shows.
    alert->setCountdown(countdown);
    QCOMPARE(countdown->steps, QStringList{"start 150"});
    QVERIFY(alert->isVisible());
    QCOMPARE(closed.count(), 0);

    countdown->expire();
    QCOMPARE(closed.count(), 1);
    // The alert deletes itself through a deferred delete, so those events must be run before the
    // QPointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alert.isNull()); // closed and deleted itself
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
    // A plain left click on the alert hides it and emits closed once.
    QTest::mouseClick(&alert, Qt::LeftButton);
    QVERIFY(!alert.isVisible());
    QCOMPARE(closed.count(), 1);
}

void DesktopAlertTest::showingAgainRestartsTheCountdown()
{
    DesktopAlert alert;
    auto* countdown = new ManualCountdown;
    // A hidden alert does not start a countdown it is given, nor restart it when its timeout
    // changes; only the two showAlert calls add steps.
    alert.setCountdown(countdown);
    alert.setTimeout(1500ms);
    alert.showAlert();
    alert.showAlert();
    // Each showAlert starts the countdown again from the full 1500ms, with no stop in between.
    QCOMPARE(countdown->steps, (QStringList{"start 1500", "start 1500"}));
    QVERIFY(alert.isVisible());

    countdown->expire();
    // The expiry hides the alert, and stopping the countdown is its last step.
    QVERIFY(!alert.isVisible());
    QCOMPARE(countdown->steps.last(), QStringLiteral("stop"));
}

void DesktopAlertTest::waitsOnARealTimerUnlessToldOtherwise()
{
    // With a 0ms timeout the default countdown still ends the alert, so zero does not mean that it
    // never expires.
    QPointer<DesktopAlert> alert = DesktopAlert::popup("Title", "Text", nullptr, 0ms);
    QVERIFY(alert->isVisible());
    // No figure of time is checked: only that the timer ends the alert at all.
    QTRY_VERIFY_WITH_TIMEOUT(alert.isNull(), 30000);
}

QTEST_MAIN(DesktopAlertTest)
#include "tst_DesktopAlert.moc"
