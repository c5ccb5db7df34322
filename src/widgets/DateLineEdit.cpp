/*
 * A line edit that reads dates through DateText, with a calendar in a Qt::Popup frame. The
 * trailing arrow action opens the popup on the typed day. A click or activation in the calendar
 * hides it, writes the day back as text and emits dayPicked. setMode decides both how text is read
 * and the placeholder hint.
 */
#include "DateLineEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace torvel {

DateLineEdit::DateLineEdit(QWidget* parent)
    : QLineEdit(parent), m_popup(new QFrame(this, Qt::Popup)), m_calendar(new QCalendarWidget(m_popup))
{
    m_calendarAction = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_calendarAction->setObjectName(QStringLiteral("calendarAction"));
    connect(m_calendarAction, &QAction::triggered, this, &DateLineEdit::showCalendar);

    m_popup->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_calendar);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setGridVisible(true);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateLineEdit::pickDay);
    connect(m_calendar, &QCalendarWidget::activated, this, &DateLineEdit::pickDay);
}

void DateLineEdit::setMode(Mode mode)
{
    m_mode = mode;
    // Shows the format in lower case as a hint, e.g. "dd/MM/yyyy" becomes "dd/mm/yyyy", with "
    // hh:mm" added in date-time mode.
    setPlaceholderText(DateText::dateFormat().toLower() + (mode == Mode::DateTime ? QStringLiteral(" hh:mm") : QString()));
}

void DateLineEdit::showValue(const QDateTime& value) { setText(DateText::text(value, m_mode)); }

DateText::Result DateLineEdit::typedValue(const QString& fieldLabel) const
{
    return DateText::parse(text(), m_mode, fieldLabel);
}

void DateLineEdit::showCalendar()
{
    // A read-only box never opens the calendar.
    if (isReadOnly()) {
        return;
    }
    // Opens on the day in the box, or on today when it holds none.
    const DateText::Result typed = typedValue({});
    const QDate day = typed.ok() && typed.value.isValid() ? typed.value.date() : QDate::currentDate();
    m_calendar->setSelectedDate(day);
    m_calendar->setCurrentPage(day.year(), day.month());
    m_popup->adjustSize();
    // The popup goes below the box and is clamped horizontally into the screen's free area.
    QPoint below = mapToGlobal(QPoint(0, height()));
    if (const QScreen* display = screen()) {
        const QRect free = display->availableGeometry();
        below.setX(qBound(free.left(), below.x(), free.right() - m_popup->width()));
        // When it would overflow the bottom, it opens above instead. For example, with the box
        // bottom at y 1000, a popup 250 high and the free area ending at 1079, 1250 exceeds 1079,
        // so its top becomes the box's top minus 250.
        if (below.y() + m_popup->height() > free.bottom()) {
            below.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        }
    }
    m_popup->move(below);
    m_popup->show();
    m_calendar->setFocus();
}

void DateLineEdit::pickDay(const QDate& day)
{
    m_popup->hide();
    // The time a date-time box held stays; only the day changes.
    const DateText::Result typed = typedValue({});
    // In date mode, or when the text does not read, the time is midnight.
    const QTime time = m_mode == Mode::DateTime && typed.ok() && typed.value.isValid() ? typed.value.time() : QTime(0, 0);
    const QDateTime value(day, time);
    showValue(value);
    setFocus();
    emit dayPicked(value);
}

} // namespace torvel
