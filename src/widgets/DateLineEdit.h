#pragma once

#include "DateText.h"

#include <QLineEdit>

class QAction;
class QCalendarWidget;
class QFrame;

namespace torvel {

// A date (or date and time) typed as text, with a drop-down calendar at its
// right edge. What was typed is read when the box is left or Enter is
// pressed (DateText), so a half-typed date is never taken for another one.
class DateLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using Mode = DateText::Mode;

    explicit DateLineEdit(QWidget* parent = nullptr);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // Shows a value (invalid = empty) as the box writes it.
    void showValue(const QDateTime& value);
    // The typed text read as a date; the label names the field in a message.
    DateText::Result typedValue(const QString& fieldLabel) const;

    QCalendarWidget* calendar() const { return m_calendar; }
    QAction* calendarAction() const { return m_calendarAction; }
    void showCalendar();

signals:
    // A day was picked in the calendar; the text shows it already.
    void dayPicked(const QDateTime& value);

private:
    void pickDay(const QDate& day);

    Mode m_mode = Mode::Date;
    QAction* m_calendarAction;
    QFrame* m_popup;
    QCalendarWidget* m_calendar;
};

} // namespace torvel
