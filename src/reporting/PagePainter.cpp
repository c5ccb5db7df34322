/*
 * Draws laid-out ReportPages item by item with a QPainter. paint scales report units to device
 * pixels, fills the page white and dispatches each item by kind. paintAll and paintFitted drive
 * paint across a paged device: the first resizes the device's page to each report page, the second
 * scales each page into the device's existing printable area. image renders a single page into a
 * QImage at a chosen resolution.
 */
#include "PagePainter.h"

#include "ReportFonts.h"
#include "ReportUnits.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace torvel {

namespace {

void paintFrame(QPainter& painter, const ReportPageItem& item)
{
    // Widths below 1 are raised to 1, so zero-width frames still show.
    painter.setPen(QPen(Qt::black, qMax(1.0, item.frameWidth)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(item.rect);
}

void paintText(QPainter& painter, const ReportPageItem& item, const QString& highlight)
{
    const double pad = ReportFonts::padding();
    const QRectF inner = item.rect.adjusted(pad, pad, -pad, -pad);
    // A case-insensitive match of the search text gets a translucent yellow fill over the whole
    // item, painted first so the text lies on top.
    if (!highlight.isEmpty() && item.text.contains(highlight, Qt::CaseInsensitive)) {
        painter.fillRect(item.rect, QColor(255, 235, 59, 160));
    }
    painter.save();
    painter.setClipRect(item.rect);
    painter.setFont(item.font);
    painter.setPen(Qt::black);
    // Continued or top-aligned text is drawn from a rectangle shifted up by contentOffset and made
    // 1e7 tall, and the clip to item.rect keeps only this page's slice. E.g. an offset of 200
    // starts the text 200 units above the inner top, and that first part is clipped away.
    if (item.contentOffset > 0 || item.alignment & Qt::AlignTop) {
        // Continued text: the part below what the page before showed.
        const QRectF continued(inner.left(), inner.top() - item.contentOffset, inner.width(), 1e7);
        painter.drawText(continued, ReportFonts::textFlags((item.alignment & ~Qt::AlignVertical_Mask) | Qt::AlignTop),
                         item.text);
    } else {
        painter.drawText(inner, ReportFonts::textFlags(item.alignment), item.text);
    }
    painter.restore();
}

void paintRichText(QPainter& painter, const ReportPageItem& item, const QString& highlight)
{
    if (!highlight.isEmpty() && item.text.contains(highlight, Qt::CaseInsensitive)) {
        painter.fillRect(item.rect, QColor(255, 235, 59, 160));
    }
    painter.save();
    // Moves the origin so that document y = contentOffset lands on the item's top edge, letting
    // the clip in document coordinates cover exactly this page's slice.
    painter.translate(item.rect.topLeft() - QPointF(0, item.contentOffset));
    const QRectF clip(0, item.contentOffset, item.rect.width(), item.rect.height());
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    // Blocks that only touch the cut belong to the other page.
    context.clip = clip.adjusted(0, 1, 0, -1);
    context.palette.setColor(QPalette::Text, Qt::black);
    item.document->documentLayout()->draw(&painter, context);
    painter.restore();
}

void paintBarcode(QPainter& painter, const ReportPageItem& item)
{
    for (const QRectF& bar : item.bars) {
        // Bar coordinates are fractions of the item rectangle, e.g. x 0.25 and width 0.05 on a
        // 200-unit-wide item give a bar 50 units from the left and 10 wide.
        painter.fillRect(QRectF(item.rect.x() + bar.x() * item.rect.width(), item.rect.y() + bar.y() * item.rect.height(),
                                bar.width() * item.rect.width(), bar.height() * item.rect.height()),
                         Qt::black);
    }
}

void paintItem(QPainter& painter, const ReportPageItem& item, const QString& highlight)
{
    switch (item.kind) {
    case ReportObject::Kind::Text:
        paintText(painter, item, highlight);
        break;
    case ReportObject::Kind::RichText:
        if (item.document) {
            paintRichText(painter, item, highlight);
        }
        break;
    case ReportObject::Kind::Line:
        painter.setPen(QPen(Qt::black, qMax(1.0, item.frameWidth)));
        painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        // A line runs corner to corner of its rectangle and returns early, so it is never framed.
        return;
    case ReportObject::Kind::Box:
        // A box draws nothing here; the frame below is the whole box.
        break;
    case ReportObject::Kind::Picture:
        painter.drawImage(item.rect, item.picture);
        break;
    case ReportObject::Kind::Barcode:
        paintBarcode(painter, item);
        break;
    }
    if (item.frame || item.kind == ReportObject::Kind::Box) {
        paintFrame(painter, item);
    }
}

} // namespace

void PagePainter::paint(QPainter& painter, const ReportPage& page, double scale, const QString& highlight)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(QPointF(0, 0), page.size), Qt::white);
    for (const ReportPageItem& item : page.items) {
        paintItem(painter, item, highlight);
    }
    painter.restore();
}

void PagePainter::paintAll(QPagedPaintDevice& device, const QList<ReportPage>& pages)
{
    QPainter painter;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const ReportPage& page = pages.at(i);
        // Converts the page size to millimetres. FuzzyOrientationMatch lets a size close to a
        // standard paper match it in either orientation.
        const QPageSize size(QSizeF(ReportUnits::toMillimetres(page.size.width()),
                                    ReportUnits::toMillimetres(page.size.height())),
                             QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch);
        // The layout is set before begin for the first sheet and before newPage for later ones, so
        // each sheet takes its own page's size. Orientation follows whichever side is longer.
        device.setPageLayout(QPageLayout(size, page.size.width() > page.size.height() ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        // The painter starts only on the first page; if begin fails, nothing is painted.
        if (i == 0) {
            if (!painter.begin(&device)) {
                return;
            }
        } else {
            device.newPage();
        }
        // The printable area may start inside the paper: paint from the paper's corner.
        const QRectF paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
        const QRectF printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
        painter.save();
        painter.translate(paper.topLeft() - printable.topLeft());
        // The scale converts report units into the device's logical dots per inch.
        paint(painter, page, device.logicalDpiX() / ReportUnits::PerInch);
        painter.restore();
    }
    painter.end();
}

void PagePainter::paintFitted(QPagedPaintDevice& device, const QList<ReportPage>& pages, int first, int last)
{
    // Page numbers are 1-based and inclusive: first 0 means 1, last 0 means all, and a last past
    // the end is clamped. E.g. 5 pages with first 2 and last 9 print pages 2 to 5.
    const int from = first > 0 ? first : 1;
    const int to = last > 0 ? qMin(last, int(pages.size())) : int(pages.size());
    QPainter painter;
    for (int number = from; number <= to; ++number) {
        const ReportPage& page = pages.at(number - 1);
        if (number == from) {
            if (!painter.begin(&device)) {
                return;
            }
        } else {
            device.newPage();
        }
        const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiX());
        // One uniform scale from the tighter dimension. E.g. an area of 2400×3000 px and a page of
        // 600×800 give min(4, 3.75) = 3.75, so the page is 2250 wide, centred with 75 px each side
        // and aligned to the top.
        const double scale = qMin(area.width() / page.size.width(), area.height() / page.size.height());
        painter.save();
        painter.translate((area.width() - page.size.width() * scale) / 2, 0);
        paint(painter, page, scale);
        painter.restore();
    }
    painter.end();
}

QImage PagePainter::image(const ReportPage& page, double dotsPerInch)
{
    const double scale = dotsPerInch / ReportUnits::PerInch;
    // Pixel sizes round up. Dots per metre is dpi / 0.0254, e.g. 96 dpi gives 3780.
    QImage image(qCeil(page.size.width() * scale), qCeil(page.size.height() * scale), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, page, scale);
    return image;
}

} // namespace torvel
