#include "GridValueFormat.h"

#include "GridTexts.h"

#include <QDateTime>
#include <QLocale>

namespace torvel {

namespace {
QLocale displayLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

bool GridValueFormat::isBlank(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        return true;
    }
    return value.typeId() == QMetaType::QString && value.toString().isEmpty();
}

bool GridValueFormat::isNumeric(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool GridValueFormat::isDateTime(const QVariant& value)
{
    return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
}

QString GridValueFormat::text(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    const QLocale locale = displayLocale();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return GridTexts::text(value.toBool() ? GridTextKey::TextTrue : GridTextKey::TextFalse);
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (dateTime.time() == QTime(0, 0)) {
            return locale.toString(dateTime.date(), QLocale::ShortFormat);
        }
        return locale.toString(dateTime, QLocale::ShortFormat);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return locale.toString(value.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

} // namespace torvel
