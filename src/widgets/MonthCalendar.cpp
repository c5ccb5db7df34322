/*
 * Sets up the calendar with ISO week numbers and no grid, relays activated() as dateChosen(), and
 * makes the week's first day follow the widget's locale, both at construction and on each locale
 * change.
 */
#include "MonthCalendar.h"

#include <QEvent>

namespace torvel {

MonthCalendar::MonthCalendar(QWidget* parent) : QCalendarWidget(parent)
{
    setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    setGridVisible(false);
    followLocale();
    connect(this, &QCalendarWidget::activated, this, &MonthCalendar::dateChosen);
}

void MonthCalendar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        followLocale();
    }
    QCalendarWidget::changeEvent(event);
}

void MonthCalendar::followLocale() { setFirstDayOfWeek(locale().firstDayOfWeek()); }

} // namespace torvel
