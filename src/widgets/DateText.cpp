/*
 * Reads typed dates in several forms and writes them in one. parse trims the text, splits off a
 * trailing time in date-time mode and hands the date part to parseDate. parseDate tries yyyy-MM-dd
 * first, then normalises separators to the locale's and splits joined letters and digits. It then
 * tries each candidate from dateFormats in order, moving any two-digit year into the century
 * window. text writes dates in dateFormat, so what is shown reads back.
 */
#include "DateText.h"

#include "EntryTexts.h"

#include <QLocale>
#include <QRegularExpression>

namespace torvel {

namespace {
const QString IsoDate = QStringLiteral("yyyy-MM-dd");

// Separators a person may type between day, month and year.
QString normalisedSeparators(QString text, QChar separator)
{
    // Every separator, with the spaces around it, and every run of spaces become the one
    // separator. With '/' for example, "3. 2 .2025" becomes "3/2/2025".
    static const QRegularExpression separators(QStringLiteral("\\s*[./\\-,]\\s*|\\s+"));
    return text.trimmed().replace(separators, QString(separator));
}

QChar separatorOf(const QString& format)
{
    // The first non-letter of the format is its separator, e.g. '.' for "dd.MM.yy"; a format
    // without one falls back to '/'.
    for (const QChar c : format) {
        if (!c.isLetter()) {
            return c;
        }
    }
    return QLatin1Char('/');
}

// Widens yy to yyyy and d/M to their shortest form, which also read two digits.
QString widened(QString format)
{
    static const QRegularExpression year(QStringLiteral("y+"));
    // Any run of y becomes yyyy, e.g. "d/M/yy" becomes "d/M/yyyy".
    format.replace(year, QStringLiteral("yyyy"));
    return format;
}

QString narrowYear(QString format)
{
    static const QRegularExpression year(QStringLiteral("y+"));
    return format.replace(year, QStringLiteral("yy"));
}

QString shortDayMonth(QString format)
{
    // Only an exact pair is shortened, so the month-name forms MMM and MMMM are left alone.
    static const QRegularExpression day(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression month(QStringLiteral("(?<!M)MM(?!M)"));
    format.replace(day, QStringLiteral("d"));
    format.replace(month, QStringLiteral("M"));
    return format;
}

QDate inCentury(const QDate& date)
{
    // A two-digit year read as 19yy: take the century that puts it at most
    // CenturyWindowAhead years ahead of today.
    const int limit = QDate::currentDate().year() + DateText::CenturyWindowAhead;
    QDate result = date;
    // For example, with a limit of 2045, 44 read as 1944 moves to 2044, while 50 read as 1950
    // stays, because 2050 passes the limit. An invalid date leaves the loop at once.
    while (result.isValid() && result.year() + 100 <= limit) {
        result = result.addYears(100);
    }
    return result;
}
} // namespace

QString DateText::dateFormat() { return widened(QLocale().dateFormat(QLocale::ShortFormat)); }

QStringList DateText::dateFormats()
{
    const QString shortFormat = QLocale().dateFormat(QLocale::ShortFormat);
    const QChar separator = separatorOf(shortFormat);
    // The format goes through the same separator normalisation as typed text, then loses its
    // leading zeros. "dd/MM/yy" becomes "d/M/yy".
    const QString base = shortDayMonth(normalisedSeparators(shortFormat, separator));
    QStringList formats;
    // Each shape is offered with four digits before two. The first matching format wins, so this
    // order decides how ambiguous text is read.
    formats << widened(base) << narrowYear(base);
    // The same order with a month name: 3 Feb 2025, 3-February-25.
    QString named = base;
    named.replace(QRegularExpression(QStringLiteral("(?<!M)M(?!M)")), QStringLiteral("MMM"));
    formats << widened(named) << narrowYear(named);
    named.replace(QStringLiteral("MMM"), QStringLiteral("MMMM"));
    formats << widened(named) << narrowYear(named);
    // With a month name the order is plain whatever the workstation writes.
    for (const QString& month : {QStringLiteral("MMM"), QStringLiteral("MMMM")}) {
        for (const QString& order : {QStringLiteral("d%1%2%1yyyy"), QStringLiteral("%2%1d%1yyyy")}) {
            const QString format = order.arg(separator, month);
            formats << format << narrowYear(format);
        }
    }
    // Duplicates, such as the fixed day-month-year forms repeating the locale's own, are dropped
    // and the first occurrence keeps its place.
    formats.removeDuplicates();
    return formats;
}

QDate DateText::parseDate(const QString& typed)
{
    // The ISO form is tried on the raw text, before any separator is rewritten.
    if (const QDate iso = QDate::fromString(typed, IsoDate); iso.isValid()) {
        return iso;
    }
    const QLocale locale;
    const QChar separator = separatorOf(QLocale().dateFormat(QLocale::ShortFormat));
    QString text = normalisedSeparators(typed, separator);
    // "31Feb2025": letters and digits run together read as separated.
    static const QRegularExpression joint(QStringLiteral("(?<=\\d)(?=\\p{L})|(?<=\\p{L})(?=\\d)"));
    // With '/' as separator, "31Feb2025" becomes "31/Feb/2025". It matches no format, since 31
    // February does not exist, so the result is invalid.
    text.replace(joint, QString(separator));
    for (const QString& format : dateFormats()) {
        const QDate date = locale.toDate(text, format);
        if (date.isValid()) {
            // Only a format with a two-digit year needs the century window.
            return format.contains(QStringLiteral("yyyy")) ? date : inCentury(date);
        }
    }
    return {};
}

DateText::Result DateText::parse(const QString& typed, Mode mode, const QString& fieldLabel)
{
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        // Empty text is accepted with an invalid value and no error, which is how a date is
        // cleared.
        return {};
    }
    QString datePart = text;
    QTime time(0, 0);
    if (mode == Mode::DateTime) {
        static const QRegularExpression trailingTime(QStringLiteral("[\\sT]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
        const QRegularExpressionMatch match = trailingTime.match(text);
        if (match.hasMatch()) {
            // A missing seconds group reads as 0, and an hour or minute out of range makes the
            // time invalid. "3/2/2025 14:30" splits into the date "3/2/2025" and the time 14:30.
            time = QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
            datePart = text.left(match.capturedStart());
        }
    }
    const QDate date = parseDate(datePart);
    if (!date.isValid() || !time.isValid()) {
        // The message is given the trimmed text, the field label and today written the way the box
        // writes dates.
        const QString example = DateText::text(QDate::currentDate().startOfDay(), Mode::Date);
        return {{}, EntryTexts::text(EntryTextKey::InvalidDate).arg(text, fieldLabel, example)};
    }
    return {QDateTime(date, time), {}};
}

QString DateText::text(const QDateTime& value, Mode mode)
{
    if (!value.isValid()) {
        return {};
    }
    const QLocale locale;
    QString shown = locale.toString(value.date(), dateFormat());
    if (mode == Mode::DateTime) {
        // Seconds are not shown, although parse accepts them.
        shown += QLatin1Char(' ') + value.time().toString(QStringLiteral("HH:mm"));
    }
    return shown;
}

} // namespace torvel
