/*
 * Prints the BOM tree tab with one QPainter on the printer. The title band and the chart come
 * first, scaled or tiled as chartPages decides. The grid follows as HTML that a QTextDocument lays
 * out on later pages. print scales the painter to screen pixels before calling printChart, so
 * printChart works wholly in chart units.
 */
#include "BomTreePrintout.h"

#include "reporting/GridPrinter.h"
#include "widgets/OrgChart.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace torvel {

namespace {
// The title band, converted to device units through the printer resolution.
constexpr qreal HeaderHeightInches = 0.2;
} // namespace

BomTreePrintout::BomTreePrintout(const OrgChart& chart, const DataGrid& grid, QString title)
    : m_chart(chart), m_grid(grid), m_title(std::move(title))
{
}

void BomTreePrintout::setUpPrinter(QPrinter& printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                      QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch));
}

BomTreePrintout::ChartPages BomTreePrintout::chartPages(const QSizeF& printable) const
{
    const QSizeF chart = m_chart.chartSize();
    ChartPages pages;
    if (chart.isEmpty()) {
        return pages;
    }
    // fit is the largest scale that fits both sides, capped at 1 so that a small chart is never
    // enlarged. For example, a 2000x1000 chart on a 1000x700 area gives 0.5, which is one page.
    const qreal fit = std::min({printable.width() / chart.width(), printable.height() / chart.height(), qreal(1)});
    if (fit >= SmallestScale) {
        pages.scale = fit;
        return pages;
    }
    // For example, a 4000x1000 chart on 1000x700 gives a fit of 0.25. The scale becomes 0.45, with
    // ceil(1800/1000) = 2 columns and ceil(450/700) = 1 row.
    pages.scale = SmallestScale;
    pages.columns = int(std::ceil(chart.width() * SmallestScale / printable.width()));
    pages.rows = int(std::ceil(chart.height() * SmallestScale / printable.height()));
    return pages;
}

void BomTreePrintout::printChart(QPainter& painter, QPrinter& printer, const QSizeF& printable) const
{
    const ChartPages pages = chartPages(printable);
    // At scale 0.45, 1000 printable units cover about 2222 chart units.
    const QSizeF tile = printable / pages.scale;   // chart area of one page
    bool first = true;
    for (int row = 0; row < pages.rows; ++row) {
        for (int column = 0; column < pages.columns; ++column) {
            // The first tile shares its page with the title, so a new page starts only before the
            // later tiles.
            if (!first) {
                printer.newPage();
            }
            first = false;
            painter.save();
            // The clip is set before scaling, so it bounds each tile to the printable area in
            // unscaled units.
            painter.setClipRect(QRectF(QPointF(0, 0), printable));
            painter.scale(pages.scale, pages.scale);
            const QRectF area(QPointF(column * tile.width(), row * tile.height()), tile);
            // The shift places the tile's corner at the origin, so rendering `area` fills the page
            // from its top left.
            painter.translate(-area.topLeft());
            m_chart.renderChart(painter, area);
            painter.restore();
        }
    }
}

void BomTreePrintout::print(QPrinter& printer) const
{
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return;
    }
    // Device units: the painter's origin is the printable area's corner.
    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal header = HeaderHeightInches * printer.resolution();
    const QFont titleFont(QStringLiteral("Liberation Serif"), 10, QFont::Bold);
    painter.setFont(titleFont);
    painter.drawText(QRectF(0, 0, paper.width(), header), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.translate(0, header);
    // Chart coordinates are screen pixels; print them at their screen size.
    const qreal pixels = printer.resolution() / 96.0;
    painter.scale(pixels, pixels);
    const QSizeF printable((paper.width()) / pixels, (paper.height() - header) / pixels);
    printChart(painter, printer, printable);
    // The painter goes back to device units, where the printable corner is the origin, for the
    // grid pages.
    painter.resetTransform();

    // The grid, on pages of its own.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(GridPrinter(m_grid).gridFont());
    document.setHtml(GridPrinter(m_grid).toHtml(m_title));
    // The size is in printer pixels, because the layout's paint device is the printer.
    document.setPageSize(paper.size());
    const int pageCount = document.pageCount();
    for (int page = 0; page < pageCount; ++page) {
        printer.newPage();
        painter.save();
        // Each page shows the next paper-high slice of the document, shifted up to the origin.
        const QRectF clip(0, page * paper.height(), paper.width(), paper.height());
        painter.translate(0, -clip.top());
        document.drawContents(&painter, clip);
        painter.restore();
    }
}

} // namespace torvel
