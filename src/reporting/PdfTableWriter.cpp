/*
 * Writes export rows straight into a PDF table. begin must come first: it opens a 300 dpi Letter
 * page, splits the width among columns by weight, and draws the title and heading. Each row call
 * moves m_y down one line and starts a new page with the heading when the next line would not fit.
 * finish ends the painter, and write failures throw ExportError.
 */
#include "PdfTableWriter.h"

#include "ExportError.h"
#include "ExportValueFormat.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>

namespace torvel {

namespace {
int weightOf(const ExportColumn& column)
{
    switch (column.type) {
    case FieldType::DateTime:
        return 12;
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Float:
    case FieldType::Boolean:
        return 8;
    default:
        return qMax(10, int(column.caption.size()));
    }
}
} // namespace

PdfTableWriter::PdfTableWriter(const QString& path, QPageLayout::Orientation orientation)
    : m_path(path),
      m_orientation(orientation),
      m_titleFont(QStringLiteral("Times New Roman"), 14, QFont::Bold),
      m_gridFont(QStringLiteral("Times New Roman"), 8)
{
}

PdfTableWriter::~PdfTableWriter() = default;

void PdfTableWriter::begin(const QList<ExportColumn>& columns, const QString& title)
{
    m_columns = columns;
    m_writer = std::make_unique<QPdfWriter>(m_path);
    m_writer->setResolution(300);
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), m_orientation, QMarginsF(0.5, 0.5, 0.5, 0.5),
                                        QPageLayout::Inch));
    m_writer->setTitle(title);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
        throw ExportError(QStringLiteral("The PDF file %1 could not be written.").arg(m_path));
    }
    const QRect page = m_painter->viewport();
    int totalWeight = 0;
    for (const ExportColumn& column : columns) {
        totalWeight += weightOf(column);
    }
    int left = 0;
    for (const ExportColumn& column : columns) {
        // Widths are proportional to weight, e.g. a 2250 px page with weights 12, 8 and 10 gives
        // 900, 600 and 750. Integer division can leave a few pixels unused at the right.
        const int width = totalWeight > 0 ? page.width() * weightOf(column) / totalWeight : page.width();
        m_columnLefts << left;
        m_columnWidths << width;
        left += width;
    }
    m_painter->setFont(m_titleFont);
    const int titleHeight = QFontMetrics(m_titleFont, m_writer.get()).height();
    m_painter->drawText(QRect(0, 0, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
    // Rows are 1.2 times the grid font height, and the heading starts 1.5 title heights down.
    m_lineHeight = QFontMetrics(m_gridFont, m_writer.get()).height() * 6 / 5;
    m_y = titleHeight * 3 / 2;
    drawHeading();
}

void PdfTableWriter::drawCells(const QStringList& texts, bool bold)
{
    QFont font = m_gridFont;
    font.setBold(bold);
    m_painter->setFont(font);
    const QFontMetrics metrics(font, m_writer.get());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const int pad = m_lineHeight / 6;
        const QRect cell(m_columnLefts.at(i) + pad, m_y, m_columnWidths.at(i) - 2 * pad, m_lineHeight);
        const FieldType type = m_columns.at(i).type;
        // Only Float and Integer data cells align right; SmallInt and all captions align left.
        const bool number = !bold && (type == FieldType::Float || type == FieldType::Integer);
        // Text wider than the padded cell is cut with a trailing ellipsis.
        m_painter->drawText(cell, (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                            metrics.elidedText(texts.at(i), Qt::ElideRight, cell.width()));
    }
    m_y += m_lineHeight;
}

void PdfTableWriter::drawHeading()
{
    QStringList captions;
    for (const ExportColumn& column : m_columns) {
        captions << column.caption;
    }
    drawCells(captions, true);
    // The rule under the heading runs the full viewport width at the row boundary just reached.
    m_painter->drawLine(0, m_y, m_painter->viewport().width(), m_y);
}

void PdfTableWriter::ensureRoom()
{
    // Runs before every row. When one more line would pass the bottom, a new page starts at the
    // top with the heading repeated; the title appears only on page one.
    if (m_y + m_lineHeight <= m_painter->viewport().height()) {
        return;
    }
    if (!m_writer->newPage()) {
        throw ExportError(QStringLiteral("The PDF file %1 could not be written.").arg(m_path));
    }
    m_y = 0;
    drawHeading();
}

void PdfTableWriter::row(const QVariantList& values)
{
    ensureRoom();
    QStringList texts;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        // values.value(i) gives a null QVariant for a missing trailing value, and values beyond
        // the column count are ignored.
        texts << ExportValueFormat::text(values.value(i), m_columns.at(i).type);
    }
    drawCells(texts, false);
}

void PdfTableWriter::finish()
{
    if (!m_painter->end()) {
        throw ExportError(QStringLiteral("The PDF file %1 could not be written.").arg(m_path));
    }
}

} // namespace torvel
