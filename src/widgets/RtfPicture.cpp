/*
 * Writes pictures as RTF. An image tagged through keepSource gives back its kept RTF group word
 * for word. Any other image is fetched from the document's resources, encoded as PNG and written
 * as a hex \pict group with its pixel size and its goal size in twips.
 */
#include "RtfPicture.h"

#include "RtfLengths.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace torvel {

namespace {

QImage imageOf(const QTextDocument& document, const QTextImageFormat& format)
{
    // The image's name is its resource URL. A resource that is neither an image, a pixmap nor
    // bytes gives a null image, and write then returns nothing.
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    switch (resource.typeId()) {
    case QMetaType::QImage:
        return resource.value<QImage>();
    case QMetaType::QPixmap:
        return resource.value<QPixmap>().toImage();
    case QMetaType::QByteArray:
        return QImage::fromData(resource.toByteArray());
    default:
        return {};
    }
}

// Twips of a length in the document's units, or of the image's own size.
int twips(qreal length, int pixels)
{
    // An unset width or height reads as 0, so the image's own size is used: 100 pixels give 1500
    // twips.
    return RtfLengths::twips(length > 0 ? length : pixels);
}

} // namespace

void RtfPicture::keepSource(QTextImageFormat& format, const QString& source)
{
    format.setProperty(SourceProperty, source);
}

QString RtfPicture::write(const QTextDocument& document, const QTextImageFormat& format)
{
    const QString source = format.stringProperty(SourceProperty);
    // A kept group is returned without looking at the resource.
    if (!source.isEmpty()) {
        return source;
    }
    const QImage image = imageOf(document, format);
    if (image.isNull()) {
        return {};
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // \picw and \pich are in pixels, while the goal sizes are in twips.
    QString rtf = QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
                      .arg(image.width())
                      .arg(image.height())
                      .arg(twips(format.width(), image.width()))
                      .arg(twips(format.height(), image.height()));
    const QByteArray hex = png.toHex();
    constexpr qsizetype LineLength = 128;
    // The hex is split into lines of 128 digits (64 bytes); RTF readers skip the line breaks.
    for (qsizetype at = 0; at < hex.size(); at += LineLength) {
        rtf += QString::fromLatin1(hex.mid(at, LineLength)) + QLatin1Char('\n');
    }
    return rtf + QLatin1Char('}');
}

} // namespace torvel
