#pragma once

#include <QCalendarWidget>

namespace torvel {

// A month calendar with week numbers whose week starts on the day the
// locale says. dateChosen() fires when the user double-clicks a day or
// presses Enter on it.
class MonthCalendar : public QCalendarWidget {
    Q_OBJECT

public:
    explicit MonthCalendar(QWidget* parent = nullptr);

signals:
    void dateChosen(const QDate& date);

protected:
    void changeEvent(QEvent* event) override;

private:
    void followLocale();
};

} // namespace torvel
