/*
 * Turns typed numbers in the default locale into field values and back. parse() first checks group
 * separators, then reads the text as a double or a 64-bit integer. It then checks the field's
 * limits and returns either a value or a message built from EntryTexts. editText() gives the
 * reverse text without group separators, and makeValidator() limits keystrokes to sign, digits,
 * group and decimal separators.
 */
#include "NumberText.h"

#include "EntryTexts.h"

#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <cmath>
#include <limits>

namespace torvel {

namespace {
struct IntegerRange {
    qlonglong lowest;
    qlonglong highest;
};

// Any type that is not SmallInt gets the 32-bit range, which includes Integer; SmallInt gets
// -32768..32767.
IntegerRange rangeOf(FieldType type)
{
    if (type == FieldType::SmallInt) {
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    }
    return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
}

// Counts the digits a value really needs. With '.' as the separator, "0.0012300" gives the digits
// "00012300"; the three leading zeros and two trailing zeros are dropped, leaving 3. Without a
// separator, trailing zeros count, so "1000" is 4.
int significantDigits(const QString& text, const QLocale& locale)
{
    const QString decimal = locale.decimalPoint();
    const qsizetype point = text.indexOf(decimal);
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digits.append(c);
        }
    }
    // Leading zeros carry nothing; trailing zeros after the point neither.
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0')) {
        ++first;
    }
    qsizetype last = digits.size();
    if (point >= 0) {
        while (last > first && digits.at(last - 1) == QLatin1Char('0')) {
            --last;
        }
    }
    return static_cast<int>(last - first);
}

// Group separators only in threes before the decimal separator: "2,5" in
// English is a mistyped 2.5, not 25.
bool groupedProperly(const QString& text, const QLocale& locale)
{
    const QString group = locale.groupSeparator();
    if (group.isEmpty() || !text.contains(group)) {
        return true;
    }
    // In English the pattern accepts "1,234.5" and "-12,345,678" but refuses "2,5" and "12,34".
    const QRegularExpression grouped(QStringLiteral("^[+\\-%1]?\\d{1,3}(%2\\d{3})+(%3\\d*)?$")
                                         .arg(QRegularExpression::escape(locale.negativeSign()),
                                              QRegularExpression::escape(group),
                                              QRegularExpression::escape(locale.decimalPoint())));
    // A text without any group separator returned true above, so only texts that contain one get
    // this check.
    return grouped.match(text).hasMatch();
}

QString quoted(const char* key, const QString& text, const QString& fieldLabel)
{
    return EntryTexts::text(key).arg(text, fieldLabel);
}
} // namespace

bool NumberText::isNumeric(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::Float;
}

NumberText::Result NumberText::parse(const QString& typed, FieldType type, const QString& fieldLabel)
{
    // Surrounding spaces are dropped first. An empty or blank text gives an accepted NULL value
    // rather than an error.
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        return {};
    }
    const QLocale locale;
    if (!groupedProperly(text, locale)) {
        return {{}, quoted(EntryTextKey::InvalidNumber, text, fieldLabel)};
    }
    bool ok = false;
    if (type == FieldType::Float) {
        const double value = locale.toDouble(text, &ok);
        // Exponent notation is refused even when the locale would read it, so "1e5" gets the
        // invalid-number message rather than 100000.
        if (!ok || !std::isfinite(value) || text.contains(locale.exponential(), Qt::CaseInsensitive)) {
            return {{}, quoted(EntryTextKey::InvalidNumber, text, fieldLabel)};
        }
        // A text with more digits than a double keeps exactly is refused as out of range rather
        // than stored rounded.
        if (significantDigits(text, locale) > MaxFloatDigits) {
            return {{}, quoted(EntryTextKey::NumberOutOfRange, text, fieldLabel)};
        }
        return {value, {}};
    }
    const qlonglong value = locale.toLongLong(text, &ok);
    // A failed read of a text that holds the decimal separator, such as "1.5" in an Integer field,
    // is reported as not a whole number.
    if (!ok && text.contains(locale.decimalPoint())) {
        return {{}, quoted(EntryTextKey::NotWholeNumber, text, fieldLabel)};
    }
    if (!ok) {
        // Digits only, but more than 64 bits hold: too large rather than no number.
        static const QRegularExpression digitsOnly(QStringLiteral("^[+-]?\\d+$"));
        const bool tooLong = digitsOnly.match(text).hasMatch();
        return {{}, quoted(tooLong ? EntryTextKey::NumberOutOfRange : EntryTextKey::InvalidNumber, text, fieldLabel)};
    }
    const IntegerRange range = rangeOf(type);
    // The 64-bit read succeeded but the field may be narrower. "40000" fits in qlonglong but is
    // refused for SmallInt.
    if (value < range.lowest || value > range.highest) {
        return {{}, quoted(EntryTextKey::NumberOutOfRange, text, fieldLabel)};
    }
    return {value, {}};
}

QString NumberText::editText(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    QLocale locale;
    // Group separators are left out so the text can go straight back through parse.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // 'f' with FloatingPointShortest writes the fewest digits that read back as the same
        // double, and never uses an exponent.
        return locale.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    return locale.toString(value.toLongLong());
}

QValidator* NumberText::makeValidator(FieldType type, QObject* parent)
{
    const QLocale locale;
    const QString group = QRegularExpression::escape(locale.groupSeparator());
    // Whole-number fields take the decimal separator too: "1.5" must be
    // refused with a word, not become 15 because the point was swallowed.
    Q_UNUSED(type);
    // The pattern allows an optional sign, then digits mixed freely with group separators, then an
    // optional decimal part. Grouping is checked only later, in parse.
    const QString pattern = QStringLiteral("[+\\-%1]?[0-9%2]*(%3[0-9]*)?")
                                .arg(QRegularExpression::escape(locale.negativeSign()), group,
                                     QRegularExpression::escape(locale.decimalPoint()));
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

} // namespace torvel
