/*
 * Makes the system locale Qt's default and reads its short date format; the separator is that
 * format's first non-letter character, so "dd.MM.yy" gives '.'.
 */
#include "AppLocale.h"

#include <QLocale>

namespace torvel::AppLocale {

void adoptSystemFormats()
{
    QLocale::setDefault(QLocale::system());
}

QString shortDateFormat()
{
    return QLocale().dateFormat(QLocale::ShortFormat);
}

QChar dateSeparator()
{
    for (const QChar c : shortDateFormat()) {
        if (!c.isLetter()) {
            return c;
        }
    }
    // A format made only of letters falls back to a slash.
    return QLatin1Char('/');
}

} // namespace torvel::AppLocale
