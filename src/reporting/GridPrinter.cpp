/*
 * Turns a DataGrid's current view into one HTML table and prints it through a QTextDocument.
 * toHtml asks the header for the visible columns in their on-screen order and writes a caption
 * row. It then walks the view model recursively, so each group row becomes a bold spanning line
 * followed by its children. print lays out that HTML on the printer with the grid font as default,
 * while fontStyle carries both fonts into the markup as inline CSS.
 */
#include "GridPrinter.h"

#include "widgets/DataGrid.h"
#include "widgets/GridHeaderView.h"
#include "widgets/GridTexts.h"
#include "widgets/GridViewModel.h"

#include <QPrinter>
#include <QTextDocument>

namespace torvel {

namespace {
// Builds a CSS declaration, e.g. Times New Roman bold 14 point gives "font-family:'Times New
// Roman'; font-size:14pt; font-weight:bold;".
QString fontStyle(const QFont& font)
{
    return QStringLiteral("font-family:'%1'; font-size:%2pt; font-weight:%3;")
        .arg(font.family())
        .arg(font.pointSize())
        .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"));
}
} // namespace

GridPrinter::GridPrinter(const DataGrid& grid)
    : m_grid(grid),
      m_titleFont(QStringLiteral("Times New Roman"), 14, QFont::Bold),
      m_gridFont(QStringLiteral("Times New Roman"), 8)
{
}

void GridPrinter::setFonts(const QFont& title, const QFont& grid)
{
    m_titleFont = title;
    m_gridFont = grid;
}

QList<int> GridPrinter::shownColumns() const
{
    const GridHeaderView* header = m_grid.header();
    QList<int> columns;
    // Walks visual positions rather than logical ones, so the printout follows the user's column
    // order. E.g. logical columns 0, 1, 2 shown in the order 2, 0, 1 with 0 hidden give [2, 1].
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column)) {
            columns.append(column);
        }
    }
    return columns;
}

void GridPrinter::writeRows(QString& html, const QModelIndex& parent, const QList<int>& columns) const
{
    const GridViewModel* view = m_grid.viewModel();
    const int rows = view->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = view->index(row, 0, parent);
        // A group row gets one cell spanning every shown column, with its caption and child count.
        // The recursion then writes its children, nested groups included, before the next sibling.
        if (view->isGroupRow(index)) {
            html += QStringLiteral("<tr><td colspan=\"%1\"><b>%2 (%3)</b></td></tr>\n")
                        .arg(columns.size())
                        .arg(index.data().toString().toHtmlEscaped())
                        .arg(view->groupRowCount(index));
            writeRows(html, index, columns);
            continue;
        }
        html += QStringLiteral("<tr>");
        for (const int column : columns) {
            const QModelIndex cell = index.siblingAtColumn(column);
            // Only AlignRight is tested, so centred or any other alignment prints left.
            const auto alignment = Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt());
            html += QStringLiteral("<td align=\"%1\">%2</td>")
                        .arg(alignment & Qt::AlignRight ? QStringLiteral("right") : QStringLiteral("left"),
                             cell.data(Qt::DisplayRole).toString().toHtmlEscaped());
        }
        html += QStringLiteral("</tr>\n");
    }
}

QString GridPrinter::toHtml(const QString& title) const
{
    const GridViewModel* view = m_grid.viewModel();
    const QList<int> columns = shownColumns();
    QString html = QStringLiteral("<html><body>\n<p style=\"%1\">%2</p>\n")
                       .arg(fontStyle(m_titleFont), title.toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" style=\"%1\">\n")
                .arg(fontStyle(m_gridFont));
    html += QStringLiteral("<thead><tr>");
    for (const int column : columns) {
        html += QStringLiteral("<th>%1</th>").arg(view->headerData(column, Qt::Horizontal).toString().toHtmlEscaped());
    }
    html += QStringLiteral("</tr></thead>\n");
    // With no rows, one spanning row carries the no-data text. qMax keeps colspan at least 1 even
    // when every column is hidden.
    if (view->rowCount() == 0) {
        html += QStringLiteral("<tr><td colspan=\"%1\">%2</td></tr>\n")
                    .arg(qMax(1, static_cast<int>(columns.size())))
                    .arg(GridTexts::text(GridTextKey::NoDataInfoText).toHtmlEscaped());
    } else {
        writeRows(html, QModelIndex(), columns);
    }
    html += QStringLiteral("</table>\n</body></html>\n");
    return html;
}

void GridPrinter::print(QPrinter& printer, const QString& title) const
{
    QTextDocument document;
    document.setDefaultFont(m_gridFont);
    document.setHtml(toHtml(title));
    document.print(&printer);
}

} // namespace torvel
