#pragma once

#include <QSizeF>
#include <QString>

class QPainter;
class QPrinter;

namespace torvel {

class DataGrid;
class OrgChart;

// The BOM tree tab on paper: US Letter, landscape, margins of half an inch.
// The chart comes first, scaled down to one page while its text stays
// readable, else tiled over as many pages as it needs; the grid follows on
// pages of its own.
class BomTreePrintout {
public:
    BomTreePrintout(const OrgChart& chart, const DataGrid& grid, QString title);

    static void setUpPrinter(QPrinter& printer);
    void print(QPrinter& printer) const;

    // How the chart is laid on pages of the given printable size.
    struct ChartPages {
        qreal scale = 1;
        int columns = 1;
        int rows = 1;
    };
    ChartPages chartPages(const QSizeF& printable) const;
    // Below this the chart's text is too small to read: tile instead.
    static constexpr qreal SmallestScale = 0.45;

private:
    void printChart(QPainter& painter, QPrinter& printer, const QSizeF& printable) const;

    const OrgChart& m_chart;
    const DataGrid& m_grid;
    QString m_title;
};

} // namespace torvel
