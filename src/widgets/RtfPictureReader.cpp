/*
 * Collects what one \pict group holds as the RTF reader feeds it: control words set the data's
 * kind and sizes, while hex digits or one \bin block supply the data. finish() then decodes the
 * data and picks the shown size. It adds the image to the document under a new resource name and
 * returns an image format that refers to that name, carries the size and keeps the group's text.
 * Only PNG and JPEG data is decoded. When nothing decodes, a light grey box with an outline and
 * both diagonals stands in, at the size the picture's words give.
 */
#include "RtfPictureReader.h"

#include "RtfLengths.h"
#include "RtfPicture.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace torvel {

namespace {

// A picture is never shown larger than this, whatever its sizes claim.
constexpr int LargestSide = 4000;
constexpr int FrameSide = 64;
// The frame's image is drawn small and stretched to the picture's size.
constexpr int LargestFrameImage = 256;

// Only ASCII hex digits count, so line breaks and spaces between the digits of the data are
// dropped.
bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

QUrl newResourceName()
{
    // The counter is shared by every reader and never reset, so names run rtfpicture:1,
    // rtfpicture:2, … and no picture replaces another's resource.
    static quint64 count = 0;
    return QUrl(QStringLiteral("rtfpicture:%1").arg(++count));
}

QImage frame(const QSize& shown)
{
    const QSize size = shown.boundedTo(QSize(LargestFrameImage, LargestFrameImage));
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xF2, 0xF2));
    QPainter painter(&image);
    painter.setPen(QColor(0x99, 0x99, 0x99));
    // The outline ends at width−1 and height−1 so the one-pixel pen lands on the last column and
    // row, inside the image.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return image;
}

// Rounds and clamps to 1..4000, so 0.3 gives 1 and 5000 gives 4000; a picture is never zero or
// negative in size.
int side(qreal length) { return qBound(1, qRound(length), LargestSide); }

} // namespace

void RtfPictureReader::word(const QString& word, std::optional<int> param)
{
    // A missing parameter counts as 0. Unknown words are ignored, and a later size word replaces
    // an earlier one.
    const int value = param.value_or(0);
    if (word == QLatin1String("pngblip") || word == QLatin1String("jpegblip")) {
        m_raster = true;
    } else if (word == QLatin1String("emfblip") || word == QLatin1String("wmetafile")
               || word == QLatin1String("pmmetafile") || word == QLatin1String("macpict")) {
        m_metafile = true;
    } else if (word == QLatin1String("picw")) {
        m_width = value;
    } else if (word == QLatin1String("pich")) {
        m_height = value;
    } else if (word == QLatin1String("picwgoal")) {
        m_goalWidth = value;
    } else if (word == QLatin1String("pichgoal")) {
        m_goalHeight = value;
    } else if (word == QLatin1String("picscalex")) {
        m_scaleX = value;
    } else if (word == QLatin1String("picscaley")) {
        m_scaleY = value;
    }
}

void RtfPictureReader::character(QChar c)
{
    if (isHexDigit(c)) {
        // Digits are stored as Latin-1 bytes for QByteArray::fromHex.
        m_hexDigits.append(char(c.unicode()));
    }
}

// toLatin1 gives one byte per character. A later \bin replaces an earlier one, and once any \bin
// is seen the hex digits are ignored.
void RtfPictureReader::binary(QStringView bytes) { m_binary = bytes.toLatin1(); }

QTextImageFormat RtfPictureReader::finish(QTextDocument& document, const QString& source) const
{
    QImage image = decoded();
    const QSize size = shownSize(image);
    if (image.isNull()) {
        image = frame(size);
    }
    const QUrl name = newResourceName();
    // The format refers to the image only by this name, which the document resolves when laying
    // out.
    document.addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(size.width());
    format.setHeight(size.height());
    RtfPicture::keepSource(format, source);
    return format;
}

QImage RtfPictureReader::decoded() const
{
    if (!m_raster) {
        return {};
    }
    // QImage::fromData detects PNG or JPEG from the bytes; data that fails to decode gives a null
    // image.
    return QImage::fromData(m_binary ? *m_binary : QByteArray::fromHex(m_hexDigits));
}

QSize RtfPictureReader::shownSize(const QImage& image) const
{
    qreal width = 0;
    qreal height = 0;
    // Goal sizes win, but only when both are positive. A single goal size is ignored and the next
    // case decides.
    if (m_goalWidth > 0 && m_goalHeight > 0) {
        width = RtfLengths::pixels(m_goalWidth);
        height = RtfLengths::pixels(m_goalHeight);
    } else if (!image.isNull()) {
        width = image.width();
        height = image.height();
    } else if (m_width > 0 && m_height > 0) {
        // Metafile sizes are hundredths of a millimetre: 2540 units make one inch, or 96 pixels,
        // so \picw5080 gives 192 pixels. Other kinds take \picw as pixels.
        const qreal perUnit = m_metafile ? 96.0 / 2540.0 : 1.0;
        width = m_width * perUnit;
        height = m_height * perUnit;
    } else {
        width = height = FrameSide;
    }
    // A positive percent scales the size (400 pixels at \picscalex50 gives 200). Zero or a
    // negative percent leaves it unscaled.
    const auto scaled = [](qreal length, int percent) { return percent > 0 ? length * percent / 100.0 : length; };
    return {side(scaled(width, m_scaleX)), side(scaled(height, m_scaleY))};
}

} // namespace torvel
