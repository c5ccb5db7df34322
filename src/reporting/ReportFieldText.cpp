/*
 * Expands bracketed references in a layout text into current dataset values or page numbers.
 * expand() scans for bracket pairs, reference() resolves each one against the constructor's
 * datasets and the given ReportPosition, and formatValue() renders the value by its type and the
 * display format.
 */
#include "ReportFieldText.h"

#include "ReportDataSet.h"

#include <QDateTime>
#include <QLocale>

namespace torvel {

namespace {

QString formatNumber(double number, const QString& format)
{
    // Decimals are the characters after the first point: "#,##0.00" has its point at index 5 of 8
    // characters, giving 2, and a format without a point gives 0.
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(format.size() - point - 1);
    // The C locale groups with the comma and uses the point, so 1234.5 with "#,##0.00" becomes
    // "1,234.50".
    QLocale locale = QLocale::c();
    if (!format.contains(QLatin1Char(','))) {
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    } else {
        locale.setNumberOptions({});
    }
    return locale.toString(number, 'f', decimals);
}

bool isNumeric(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Floats are shown without a trailing ".0" and without binary noise.
QString plainNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        return QString::number(value.toDouble(), 'g', 15);
    }
    return value.toString();
}

} // namespace

ReportFieldText::ReportFieldText(const QHash<QString, const ReportDataSet*>& datasets)
{
    for (auto it = datasets.cbegin(); it != datasets.cend(); ++it) {
        m_datasets.insert(it.key().toLower(), it.value());
    }
}

QString ReportFieldText::formatValue(const QVariant& value, const QString& format)
{
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    if (value.typeId() == QMetaType::QDateTime) {
        return value.toDateTime().toString(format.isEmpty() ? QStringLiteral("dd.MM.yyyy HH:mm") : format);
    }
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate().toString(format.isEmpty() ? QStringLiteral("dd.MM.yyyy") : format);
    }
    if (isNumeric(value)) {
        return format.isEmpty() ? plainNumber(value) : formatNumber(value.toDouble(), format);
    }
    // Text is only reinterpreted when a format is given; an ISO date and time is tried before a
    // number, and text that is neither is returned unchanged.
    if (!format.isEmpty() && value.typeId() == QMetaType::QString) {
        // Text columns of some backends carry dates and numbers as text.
        const QString text = value.toString();
        const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
        if (moment.isValid()) {
            return moment.toString(format);
        }
        bool numeric = false;
        const double number = text.toDouble(&numeric);
        if (numeric) {
            return formatNumber(number, format);
        }
    }
    return value.toString();
}

QString ReportFieldText::reference(QStringView inside, const QString& format, const ReportPosition& position,
                                   bool& known) const
{
    known = true;
    // Page and TotalPages match in any letter case and are checked before any dataset reference.
    if (inside.compare(u"Page", Qt::CaseInsensitive) == 0) {
        return QString::number(position.page);
    }
    if (inside.compare(u"TotalPages", Qt::CaseInsensitive) == 0) {
        return QString::number(position.totalPages);
    }
    const qsizetype dot = inside.indexOf(u'.');
    // A name is needed before the dot, so "[.Field]" and a reference without a dot stay unknown.
    if (dot > 0) {
        const QString dataset = inside.left(dot).trimmed().toString().toLower();
        QStringView field = inside.mid(dot + 1).trimmed();
        // Quotes are dropped only when both ends have one, so "RecordID" and RecordID name the
        // same field.
        if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"')) {
            field = field.mid(1, field.size() - 2);
        }
        const ReportDataSet* data = m_datasets.value(dataset);
        if (data && data->hasField(field)) {
            // A dataset without an entry in position.rows is read at row 0; a known field on a
            // missing row gives empty text, not the reference.
            return formatValue(data->value(position.rows.value(dataset, 0), field), format);
        }
    }
    known = false;
    return {};
}

QString ReportFieldText::expand(const QString& text, const QString& format, const ReportPosition& position) const
{
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        // The closing bracket is the first one after the opening bracket, so in "[a[b]" the whole
        // "[a[b]" is one unknown reference and stays as written.
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
        if (open < 0 || close < 0) {
            result += QStringView(text).mid(from);
            break;
        }
        result += QStringView(text).mid(from, open - from);
        bool known = false;
        const QString value = reference(QStringView(text).mid(open + 1, close - open - 1), format, position, known);
        result += known ? value : QStringView(text).mid(open, close - open + 1).toString();
        // Scanning resumes after the bracket, so a value that itself contains brackets is never
        // expanded again.
        from = close + 1;
    }
    return result;
}

} // namespace torvel
