#include "DataDateTimeEdit.h"

#include "DataFieldLink.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace torvel {

namespace {
// The empty value: the minimum, shown as the (blank) special value text.
const QDateTime EmptyMoment(QDate(1900, 1, 1), QTime(0, 0));
} // namespace

DataDateTimeEdit::DataDateTimeEdit(QWidget* parent) : QDateTimeEdit(parent), m_link(new DataFieldLink(this))
{
    setCalendarPopup(true);
    setMinimumDateTime(EmptyMoment);
    setSpecialValueText(QStringLiteral(" "));
    setMode(Mode::Date);
    setDateTime(EmptyMoment);
    setReadOnly(true);
    connect(m_link, &DataFieldLink::changed, this, &DataDateTimeEdit::showRecord);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DataDateTimeEdit::userChanged);
}

void DataDateTimeEdit::bind(DataSource& source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
    showRecord();
}

const QString& DataDateTimeEdit::fieldName() const { return m_link->fieldName(); }

void DataDateTimeEdit::setMode(Mode mode)
{
    m_mode = mode;
    const QLocale locale;
    setDisplayFormat(mode == Mode::Date ? locale.dateFormat(QLocale::ShortFormat)
                                        : locale.dateTimeFormat(QLocale::ShortFormat));
}

bool DataDateTimeEdit::isEmpty() const { return dateTime() == EmptyMoment; }

void DataDateTimeEdit::setEmpty()
{
    if (!isEmpty()) {
        setDateTime(EmptyMoment);   // dateTimeChanged writes NULL
    }
}

void DataDateTimeEdit::showRecord()
{
    setReadOnly(!m_link->isWritable());
    if (m_writing) {
        return;
    }
    const QVariant value = m_link->value();
    QDateTime shown = EmptyMoment;
    if (!value.isNull()) {
        shown = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
    }
    if (shown != dateTime()) {
        m_showing = true;
        setDateTime(shown);
        m_showing = false;
    }
}

void DataDateTimeEdit::userChanged(const QDateTime& value)
{
    if (m_showing) {
        return;
    }
    if (value == EmptyMoment) {
        writeValue(QVariant());
    } else if (m_mode == Mode::Date) {
        writeValue(value.date().startOfDay());
    } else {
        writeValue(value);
    }
}

void DataDateTimeEdit::writeValue(const QVariant& value)
{
    m_writing = true;
    if (m_link->beginEdit()) {
        m_link->write(value);
    }
    m_writing = false;
    showRecord();
}

void DataDateTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erase && !isReadOnly() && lineEdit()->selectedText() == lineEdit()->text()) {
        setEmpty();
        event->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

void DataDateTimeEdit::mousePressEvent(QMouseEvent* event)
{
    // An empty value would open the calendar on its minimum; open it on today instead.
    if (isEmpty() && calendarWidget()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    QDateTimeEdit::mousePressEvent(event);
}

} // namespace torvel
