/*
 * Streams the table as indented XML with QXmlStreamWriter. begin opens <table>, writes and closes
 * the <columns> list, and remembers a valid element name for each column. row writes each non-null
 * value as an element under <row>. finish closes <table> and the document and reports any device
 * error.
 */
#include "XmlTableWriter.h"

#include "ExportError.h"
#include "ExportValueFormat.h"

#include <QIODevice>
#include <QRegularExpression>

namespace torvel {

namespace {
QString elementName(const QString& name)
{
    // For example, "Order Date" becomes "OrderDate", "2nd" becomes "_2nd", and an empty name
    // becomes "_".
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    QString cleaned = name;
    cleaned.remove(unsafe);
    if (cleaned.isEmpty() || !(cleaned.at(0).isLetter() || cleaned.at(0) == QLatin1Char('_'))) {
        cleaned.prepend(QLatin1Char('_'));
    }
    return cleaned;
}
} // namespace

XmlTableWriter::XmlTableWriter(QIODevice& device) : m_xml(&device) { m_xml.setAutoFormatting(true); }

void XmlTableWriter::begin(const QList<ExportColumn>& columns, const QString& title)
{
    m_columns = columns;
    m_xml.writeStartDocument();
    m_xml.writeStartElement(QStringLiteral("table"));
    m_xml.writeAttribute(QStringLiteral("title"), title);
    m_xml.writeStartElement(QStringLiteral("columns"));
    for (const ExportColumn& column : columns) {
        m_elementNames << elementName(column.name);
        m_xml.writeEmptyElement(QStringLiteral("column"));
        m_xml.writeAttribute(QStringLiteral("name"), m_elementNames.last());
        m_xml.writeAttribute(QStringLiteral("caption"), column.caption);
    }
    m_xml.writeEndElement();
}

void XmlTableWriter::row(const QVariantList& values)
{
    m_xml.writeStartElement(QStringLiteral("row"));
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        // A missing element means NULL; an empty string is still written as an empty element.
        if (values.value(i).isNull()) {
            continue;
        }
        m_xml.writeTextElement(m_elementNames.at(i), ExportValueFormat::text(values.value(i), m_columns.at(i).type));
    }
    m_xml.writeEndElement();
}

void XmlTableWriter::finish()
{
    // Closes <table>; <columns> was already closed in begin.
    m_xml.writeEndElement();
    m_xml.writeEndDocument();
    if (m_xml.hasError()) {
        throw ExportError(QStringLiteral("The file could not be written: %1").arg(m_xml.device()->errorString()));
    }
}

} // namespace torvel
