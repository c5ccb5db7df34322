#pragma once

#include <QDateTime>
#include <QDialog>

namespace torvel {

class MonthCalendar;

// "Select Date...": a month calendar with week numbers that opens on today.
// Whatever closes the window, the day the calendar shows is the result;
// double-clicking a day (or pressing Enter on it) closes it.
class TTarihLookUp : public QDialog {
    Q_OBJECT
public:
    explicit TTarihLookUp(QWidget* owner = nullptr);

    MonthCalendar& calendar() const { return *m_calendar; }
    // The result: the day the calendar shows, as a date-time at midnight.
    // However the window was closed, that is the day the user left it on.
    QDateTime dateResult() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    MonthCalendar* m_calendar = nullptr;
};

} // namespace torvel
