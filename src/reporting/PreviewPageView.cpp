/*
 * Shows one ReportPage by calling PagePainter::paint with a scale from the zoom and the screen's
 * logical DPI, inset by an 8 px border on a dark background. The widget keeps only a pointer to
 * the page, which must outlive it. setPage and setZoom resize the widget to its size hint, and
 * setHighlight just repaints.
 */
#include "PreviewPageView.h"

#include "PagePainter.h"
#include "ReportUnits.h"

#include <QPainter>

namespace torvel {

namespace {
constexpr int Border = 8;
}

PreviewPageView::PreviewPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewPage"));
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
}

void PreviewPageView::setPage(const ReportPage* page)
{
    m_page = page;
    resize(sizeHint());
    update();
}

void PreviewPageView::setZoom(double zoom)
{
    // Zoom is clamped to the range 0.1 to 8.
    m_zoom = qBound(0.1, zoom, 8.0);
    resize(sizeHint());
    updateGeometry();
    update();
}

void PreviewPageView::setHighlight(const QString& text)
{
    m_highlight = text;
    update();
}

double PreviewPageView::scale() const
{
    return m_zoom * logicalDpiX() / ReportUnits::PerInch;
}

QSize PreviewPageView::sizeHint() const
{
    if (!m_page) {
        return {2 * Border, 2 * Border};
    }
    // E.g. a page 600 units wide at scale 1.5 gives ceil(900) + 16 = 916 px.
    return QSize(qCeil(m_page->size.width() * scale()) + 2 * Border, qCeil(m_page->size.height() * scale()) + 2 * Border);
}

double PreviewPageView::zoomToFit(const QSize& area, bool wholePage) const
{
    if (!m_page || m_page->size.isEmpty()) {
        return m_zoom;
    }
    const double perZoom = logicalDpiX() / ReportUnits::PerInch;
    // Takes the area less both borders and 4 more pixels, divided by the page's size at zoom 1.
    // wholePage takes the smaller of the two fits.
    const double byWidth = (area.width() - 2 * Border - 4) / (m_page->size.width() * perZoom);
    const double byHeight = (area.height() - 2 * Border - 4) / (m_page->size.height() * perZoom);
    return wholePage ? qMin(byWidth, byHeight) : byWidth;
}

void PreviewPageView::paintEvent(QPaintEvent*)
{
    if (!m_page) {
        return;
    }
    QPainter painter(this);
    painter.translate(Border, Border);
    PagePainter::paint(painter, *m_page, scale(), m_highlight);
}

} // namespace torvel
