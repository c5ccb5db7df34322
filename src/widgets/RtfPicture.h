#pragma once

#include <QString>
#include <QTextFormat>

class QTextDocument;
class QTextImageFormat;

namespace torvel {

// A picture of RTF text held in a document: an image in the text that keeps
// its own RTF group beside it, so a picture another program wrote (with the
// properties and kinds of data we do not show) goes back exactly as it came.
// An image without one is written as a PNG picture.
class RtfPicture {
public:
    static constexpr int SourceProperty = QTextFormat::UserProperty + 0x5254;

    static void keepSource(QTextImageFormat& format, const QString& source);

    // The picture's RTF group: the kept one, or one made from the image.
    static QString write(const QTextDocument& document, const QTextImageFormat& format);
};

} // namespace torvel
