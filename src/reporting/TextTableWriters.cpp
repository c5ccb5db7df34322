/*
 * Text writers that stream each row as it arrives to a UTF-8 QTextStream. begin stores the columns
 * and writes any heading, row writes one value per stored column, and finish writes any closing
 * text and throws ExportError if the stream failed. Values become text through ExportValueFormat
 * using the column's type.
 */
#include "TextTableWriters.h"

#include "ExportError.h"
#include "ExportValueFormat.h"

#include <QDateTime>
#include <QIODevice>
#include <QRegularExpression>

namespace torvel {

namespace {
void checkWritten(QTextStream& out)
{
    // QTextStream buffers its output, so it is flushed first; a failed write then shows in status,
    // and the device's error text goes into the ExportError.
    out.flush();
    if (out.status() != QTextStream::Ok) {
        throw ExportError(QStringLiteral("The file could not be written: %1")
                              .arg(out.device() ? out.device()->errorString() : QString()));
    }
}

// Names come from the program's field names; anything else is dropped.
QString sqlName(const QString& name)
{
    // For example, "Order Date" becomes "OrderDate", and a name with no ASCII letter, digit or
    // underscore becomes "Column".
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_]"));
    QString cleaned = name;
    cleaned.remove(unsafe);
    return cleaned.isEmpty() ? QStringLiteral("Column") : cleaned;
}

QString sqlLiteral(const QVariant& raw, FieldType type)
{
    // The value is typed first, so the literal follows the column's type rather than the raw
    // value's.
    const QVariant value = ExportValueFormat::typed(raw, type);
    if (value.isNull()) {
        return QStringLiteral("NULL");
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // Written to 15 significant digits: 0.1 stays 0.1 and 1e20 becomes 1e+20.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDateTime:
        // Date-times are written as quoted text to the second; milliseconds are dropped.
        return QLatin1Char('\'') + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
    default:
        break;
    }
    QString text = value.toString();
    // Text and every other remaining type end up here, with embedded quotes doubled: O'Brien
    // becomes 'O''Brien'.
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}
} // namespace

DelimitedWriter::DelimitedWriter(QIODevice& device, QChar separator) : m_out(&device), m_separator(separator)
{
    m_out.setEncoding(QStringConverter::Utf8);
}

QString DelimitedWriter::field(const QString& text) const
{
    // Tab-separated fields are never quoted. Tabs and line breaks become spaces, so each row stays
    // on one line with one field per column.
    if (m_separator == QLatin1Char('\t')) {
        QString flat = text;
        flat.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        return flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    // A CSV field is quoted only when it holds the separator, a quote or a line break, and its
    // inner quotes are doubled: 5" pipe becomes "5"" pipe".
    if (text.contains(m_separator) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        QString quoted = text;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return text;
}

// The title is not written in this format.
void DelimitedWriter::begin(const QList<ExportColumn>& columns, const QString&)
{
    m_columns = columns;
    QStringList heading;
    for (const ExportColumn& column : columns) {
        heading << field(column.caption);
    }
    // The heading and every row end with CRLF.
    m_out << heading.join(m_separator) << "\r\n";
}

void DelimitedWriter::row(const QVariantList& values)
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (i > 0) {
            m_out << m_separator;
        }
        // QVariantList::value returns an invalid QVariant past the end, so a short row yields
        // empty trailing fields; extra values are ignored.
        m_out << field(ExportValueFormat::text(values.value(i), m_columns.at(i).type));
    }
    m_out << "\r\n";
}

void DelimitedWriter::finish() { checkWritten(m_out); }

HtmlTableWriter::HtmlTableWriter(QIODevice& device) : m_out(&device) { m_out.setEncoding(QStringConverter::Utf8); }

void HtmlTableWriter::begin(const QList<ExportColumn>& columns, const QString& title)
{
    m_columns = columns;
    m_out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" << title.toHtmlEscaped()
          << "</title>\n</head>\n<body>\n<h1>" << title.toHtmlEscaped() << "</h1>\n<table border=\"1\">\n<thead><tr>";
    for (const ExportColumn& column : columns) {
        m_out << "<th>" << column.caption.toHtmlEscaped() << "</th>";
    }
    m_out << "</tr></thead>\n<tbody>\n";
}

void HtmlTableWriter::row(const QVariantList& values)
{
    m_out << "<tr>";
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const FieldType type = m_columns.at(i).type;
        // Float, Integer and SmallInt columns are right-aligned.
        const bool number = type == FieldType::Float || type == FieldType::Integer || type == FieldType::SmallInt;
        m_out << (number ? "<td align=\"right\">" : "<td>")
              << ExportValueFormat::text(values.value(i), type).toHtmlEscaped() << "</td>";
    }
    m_out << "</tr>\n";
}

void HtmlTableWriter::finish()
{
    m_out << "</tbody>\n</table>\n</body>\n</html>\n";
    checkWritten(m_out);
}

SqlScriptWriter::SqlScriptWriter(QIODevice& device, const QString& tableName)
    : m_out(&device), m_tableName(sqlName(tableName))
{
    m_out.setEncoding(QStringConverter::Utf8);
}

void SqlScriptWriter::begin(const QList<ExportColumn>& columns, const QString& title)
{
    m_columns = columns;
    QStringList names;
    for (const ExportColumn& column : columns) {
        names << sqlName(column.name);
    }
    QString comment = title;
    // A line break in the title would end the "--" comment and turn the rest of the title into
    // script text.
    comment.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_out << "-- " << comment << "\n";
    // The INSERT prefix with the table and column names is built once here and repeated for each
    // row.
    m_prefix = QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(m_tableName, names.join(QStringLiteral(", ")));
}

void SqlScriptWriter::row(const QVariantList& values)
{
    m_out << m_prefix;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (i > 0) {
            m_out << ", ";
        }
        m_out << sqlLiteral(values.value(i), m_columns.at(i).type);
    }
    m_out << ");\n";
}

void SqlScriptWriter::finish() { checkWritten(m_out); }

} // namespace torvel
