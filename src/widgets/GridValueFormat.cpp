/*
 * Turns cell values into the text the grid shows. Without a display format, or for a non-number, a
 * value is written by its type: booleans through GridTexts, dates and date-times in the locale's
 * short format, and numbers without group separators. A display format is a number pattern of #,
 * 0, comma and point. Any text before and after the pattern is kept as it stands.
 */
#include "GridValueFormat.h"

#include "GridTexts.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace torvel {

namespace {
QLocale displayLocale()
{
    QLocale locale;
    // Group separators are left out by default; only a pattern with a comma before the point turns
    // them back on.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

bool GridValueFormat::isBlank(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        return true;
    }
    // A string of spaces is not blank, and other types count as blank only when null.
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

QString GridValueFormat::text(const QVariant& value, const QString& displayFormat)
{
    if (displayFormat.isEmpty() || !isNumeric(value)) {
        return text(value);
    }
    static const QString placeholders = QStringLiteral("#0,.");
    qsizetype first = 0;
    while (first < displayFormat.size() && !placeholders.contains(displayFormat.at(first))) {
        ++first;
    }
    qsizetype last = displayFormat.size() - 1;
    while (last >= first && !placeholders.contains(displayFormat.at(last))) {
        --last;
    }
    const QString pattern = displayFormat.mid(first, last - first + 1);
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString decimals = point < 0 ? QString() : pattern.mid(point + 1);
    // Each 0 after the point is a decimal that is always shown; each # is one shown only when it
    // is not zero.
    const int maxDecimals = static_cast<int>(decimals.count(QLatin1Char('0')) + decimals.count(QLatin1Char('#')));
    const int minDecimals = static_cast<int>(decimals.count(QLatin1Char('0')));
    QLocale locale = displayLocale();
    const bool grouped = pattern.left(point < 0 ? pattern.size() : point).contains(QLatin1Char(','));
    locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString number = locale.toString(value.toDouble(), 'f', maxDecimals);
    // For "Total: 0.##" and the value 3: the prefix is "Total: ", the maximum is 2 and the minimum
    // 0, so "3.00" loses at most two zeros to give "3.", then its point, and the result is "Total:
    // 3".
    if (minDecimals < maxDecimals) {
        const QChar zero = locale.zeroDigit().at(0);
        qsizetype keep = number.size() - (maxDecimals - minDecimals);
        while (number.size() > keep && number.endsWith(zero)) {
            number.chop(1);
        }
        if (minDecimals == 0 && number.endsWith(locale.decimalPoint())) {
            number.chop(locale.decimalPoint().size());
        }
    }
    return displayFormat.left(first) + number + displayFormat.mid(last + 1);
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
        // A midnight time is taken as a plain date, so a date stored as a date-time shows no
        // 00:00.
        if (dateTime.time() == QTime(0, 0)) {
            return locale.toString(dateTime.date(), QLocale::ShortFormat);
        }
        // Whole minutes are written without seconds, as the forms show them.
        QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
        if (dateTime.time().second() == 0 && dateTime.time().msec() == 0) {
            static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
            timeFormat.remove(seconds);
        }
        return locale.toString(dateTime.date(), QLocale::ShortFormat) + QLatin1Char(' ')
               + locale.toString(dateTime.time(), timeFormat);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits write 0.1 as 0.1, without the tail that binary rounding would
        // add; 'g' switches to exponent form for very large or very small values.
        return locale.toString(value.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        // Plain digits, with no locale formatting; other integer types such as UInt or ULongLong
        // reach the default branch and QVariant::toString.
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

} // namespace torvel
