#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace torvel {

// Dates as a person types them: the workstation's short date format (with a
// two- or four-digit year, any of the usual separators), the same with month
// names, or yyyy-MM-dd; in date-time mode an optional time "HH:mm[:ss]" after
// the date. A day that does not exist (31 February) is not a date.
class DateText {
public:
    enum class Mode { Date, DateTime };

    struct Result {
        QDateTime value;   // invalid for an empty text
        QString error;     // the message for the user; empty when accepted
        bool ok() const { return error.isEmpty(); }
    };

    static Result parse(const QString& text, Mode mode, const QString& fieldLabel);
    // How the box shows a value: the short date format with a four-digit
    // year, and the time in date-time mode.
    static QString text(const QDateTime& value, Mode mode);
    static QString dateFormat();   // the short format, year widened to four digits
    // Two-digit years: this many years ahead of today belong to this century.
    static constexpr int CenturyWindowAhead = 20;

private:
    static QStringList dateFormats();
    static QDate parseDate(const QString& text);
};

} // namespace torvel
