/*
 * Builds the date picker around a month calendar. A chosen date accepts the dialog, and each show
 * resets the calendar to today.
 */
#include "TTarihLookUp.h"

#include "DialogPlacement.h"

#include "texts/DialogLanguage.h"
#include "widgets/MonthCalendar.h"

#include <QVBoxLayout>

namespace torvel {

TTarihLookUp::TTarihLookUp(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TarihLookUp"));
    setWindowTitle(QStringLiteral("Select Date..."));

    m_calendar = new MonthCalendar(this);
    m_calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    m_calendar->setSelectedDate(QDate::currentDate());
    connect(m_calendar, &MonthCalendar::dateChosen, this, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    // SetFixedSize keeps the window at the calendar's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QDateTime TTarihLookUp::dateResult() const { return QDateTime(m_calendar->selectedDate(), QTime(0, 0)); }

void TTarihLookUp::showEvent(QShowEvent* event)
{
    DialogLanguage::applyTo(*this);
    // Resetting here as well as in the constructor makes a reused dialog open on today again.
    m_calendar->setSelectedDate(QDate::currentDate());
    QDialog::showEvent(event);
    DialogPlacement::centreOnOwner(*this);
}

} // namespace torvel
