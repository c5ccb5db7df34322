/*
 * Paints the login picture at any size, scaled from the widget's height: a diagonal gradient
 * background, a ten-tooth cog centred half a height from the left edge, and the product name
 * wrapped in the space to its right.
 */
#include "ProductPicture.h"

#include <QLinearGradient>
#include <cmath>
#include <QPainter>
#include <QPainterPath>

namespace torvel {

ProductPicture::ProductPicture(QWidget* parent) : QWidget(parent)
{
    // The 420 by 170 hint is also the minimum, so the picture never shrinks below it.
    setMinimumSize(sizeHint());
}

void ProductPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0, QColor(0x1d, 0x4f, 0x7a));
    sky.setColorAt(1, QColor(0x0b, 0x23, 0x3a));
    painter.fillRect(area, sky);

    // A cog wheel beside the product name.
    const QPointF centre(area.left() + area.height() * 0.5, area.center().y());
    const qreal outer = area.height() * 0.32;
    QPainterPath cog;
    constexpr int teeth = 10;
    // Twenty points alternate between the outer radius and 0.8 of it, each π/10 apart; a height of
    // 170 gives radii of 54.4 and 43.52.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal radius = i % 2 == 0 ? outer : outer * 0.8;
        const qreal angle = i * 3.14159265358979 / teeth;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        i == 0 ? cog.moveTo(point) : cog.lineTo(point);
    }
    cog.closeSubpath();
    // With QPainterPath's default odd-even fill, this circle becomes a hole in the cog.
    cog.addEllipse(centre, outer * 0.35, outer * 0.35);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf0, 0xa8, 0x30));
    painter.drawPath(cog);

    QFont title = font();
    title.setBold(true);
    title.setPixelSize(int(area.height() * 0.16));
    painter.setFont(title);
    painter.setPen(Qt::white);
    // The text starts one height in from the left, past the cog, with 8 pixels kept free on the
    // right.
    const QRectF text(area.left() + area.height(), area.top(), area.width() - area.height() - 8, area.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("Torvel Production Control"));
}

} // namespace torvel
