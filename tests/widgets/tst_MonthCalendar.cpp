/*
 * Checks that MonthCalendar takes its first day of week from the locale, both when built under a
 * default locale and when setLocale is called later. It also reads the calendar's inner
 * QTableView, whose first column holds week numbers. Double-clicking the current day, or pressing
 * Return on it, must emit dateChosen with that date.
 */
#include "widgets/MonthCalendar.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace torvel;

class MonthCalendarTest : public QObject {
    Q_OBJECT

private slots:
    void weekStartsAsTheLocaleSays_data();
    void weekStartsAsTheLocaleSays();
    void showsWeekNumbers();
    void doubleClickOrEnterChoosesTheDate();
};

void MonthCalendarTest::weekStartsAsTheLocaleSays_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Qt::DayOfWeek>("firstDay");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << Qt::Monday;
    QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey) << Qt::Monday;
    QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates) << Qt::Sunday;
    QTest::newRow("Egyptian") << QLocale(QLocale::Arabic, QLocale::Egypt) << Qt::Saturday;
}

void MonthCalendarTest::weekStartsAsTheLocaleSays()
{
    QFETCH(QLocale, locale);
    QFETCH(Qt::DayOfWeek, firstDay);
    // The default locale is restored right after construction so later rows and tests do not run
    // under it; the calendar must therefore read the locale while it is being built.
    const QLocale previous;
    QLocale::setDefault(locale);
    MonthCalendar created;
    QLocale::setDefault(previous);
    QCOMPARE(created.firstDayOfWeek(), firstDay);

    MonthCalendar changed;
    changed.setLocale(locale);
    QCOMPARE(changed.firstDayOfWeek(), firstDay);
}

void MonthCalendarTest::showsWeekNumbers()
{
    MonthCalendar calendar;
    // 10 January 2024 lies in ISO week 2, so weeks 2 and 3 must be among the row labels of that
    // month.
    calendar.setSelectedDate(QDate(2024, 1, 10));
    calendar.show();
    auto* view = calendar.findChild<QTableView*>();
    QVERIFY(view);
    // The first column holds the ISO week numbers of the rows.
    QStringList weeks;
    for (int row = 1; row < view->model()->rowCount(); ++row) {
        weeks.append(view->model()->index(row, 0).data().toString());
    }
    QVERIFY2(weeks.contains("2") && weeks.contains("3"), qPrintable(weeks.join(',')));
}

void MonthCalendarTest::doubleClickOrEnterChoosesTheDate()
{
    MonthCalendar calendar;
    QSignalSpy chosen(&calendar, &MonthCalendar::dateChosen);
    calendar.setSelectedDate(QDate(2024, 3, 14));
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    auto* view = calendar.findChild<QTableView*>();
    QVERIFY(view);
    // The current index is the selected date's cell, so the double click lands on 14 March.
    const QRect cell = view->visualRect(view->currentIndex());
    QVERIFY(cell.isValid());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toDate(), QDate(2024, 3, 14));

    view->setFocus();
    // Right moves the current cell one day on, so Return then chooses 15 March.
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(1).at(0).toDate(), QDate(2024, 3, 15));
}

QTEST_MAIN(MonthCalendarTest)
#include "tst_MonthCalendar.moc"
