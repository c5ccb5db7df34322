/*
 * Turns raw field values into export text that does not depend on the system locale. typed() first
 * converts date-time fields that arrive as dates or text. text() formats by the value's runtime
 * type, then by the declared field type for floats and booleans. Any other value uses its plain
 * string form.
 */
#include "ExportValueFormat.h"

#include <QDateTime>

namespace torvel::ExportValueFormat {

QString dateText(const QDateTime& value)
{
    if (!value.isValid()) {
        return {};
    }
    // Exactly midnight is written as a date only.
    if (value.time() == QTime(0, 0)) {
        return value.toString(QStringLiteral("MM/dd/yyyy"));
    }
    return value.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

QString decimalText(double value)
{
    // Six decimals are written, then trailing zeros and a bare point are removed. -1234567.5
    // becomes "-1234567.5", then "1,234,567.5" without the sign, then "-1,234,567.5" with it.
    QString plain = QString::number(value, 'f', 6);
    while (plain.endsWith(QLatin1Char('0'))) {
        plain.chop(1);
    }
    if (plain.endsWith(QLatin1Char('.'))) {
        plain.chop(1);
    }
    const bool negative = plain.startsWith(QLatin1Char('-'));
    if (negative) {
        plain.remove(0, 1);
    }
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    qsizetype integerEnd = point < 0 ? plain.size() : point;
    // Commas are inserted from the right, so positions still to be visited further left do not
    // shift.
    for (qsizetype at = integerEnd - 3; at > 0; at -= 3) {
        plain.insert(at, QLatin1Char(','));
    }
    // A tiny negative value trims to "-0", so the sign is dropped and it prints "0".
    if (negative && plain != QLatin1String("0")) {
        plain.prepend(QLatin1Char('-'));
    }
    return plain;
}

// A null value becomes an invalid QVariant. A date becomes its start of day. Text is tried as ISO
// with milliseconds, then as "yyyy-MM-dd HH:mm:ss". Text that parses neither way is returned
// unchanged.
QVariant typed(const QVariant& value, FieldType type)
{
    if (value.isNull()) {
        return {};
    }
    if (type == FieldType::DateTime && value.typeId() != QMetaType::QDateTime) {
        if (value.typeId() == QMetaType::QDate) {
            return value.toDate().startOfDay();
        }
        QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        if (!parsed.isValid()) {
            parsed = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        return parsed.isValid() ? QVariant(parsed) : value;
    }
    return value;
}

QString text(const QVariant& raw, FieldType type)
{
    const QVariant value = typed(raw, type);
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return dateText(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return decimalText(value.toDouble());
    default:
        break;
    }
    // A value whose runtime type is not a number, such as text, is still written as a decimal when
    // the field is declared Float and the value converts.
    if (type == FieldType::Float) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok) {
            return decimalText(number);
        }
    }
    if (type == FieldType::Boolean) {
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return value.toString();
}

} // namespace torvel::ExportValueFormat
