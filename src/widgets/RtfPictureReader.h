#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QImage;
class QSize;
class QTextDocument;
class QTextImageFormat;

namespace torvel {

// Reads one \pict group: the kind of its data, its sizes and the data, and
// makes the image the document shows for it. PNG and JPEG pictures show as
// they are; other kinds (metafiles, old bitmaps) show as an empty frame of
// the picture's size. Either way the group's own text is kept for writing.
class RtfPictureReader {
public:
    void word(const QString& word, std::optional<int> param);
    // A character of the picture's hexadecimal data.
    void character(QChar c);
    // The data of \binN.
    void binary(QStringView bytes);

    // Adds the image to the document; the format shows it where it is inserted.
    QTextImageFormat finish(QTextDocument& document, const QString& source) const;

private:
    QImage decoded() const;
    QSize shownSize(const QImage& image) const;

    QByteArray m_hexDigits;
    std::optional<QByteArray> m_binary;
    bool m_raster = false;   // PNG or JPEG data
    bool m_metafile = false; // sizes in hundredths of a millimetre
    int m_width = 0;         // \picw
    int m_height = 0;        // \pich
    int m_goalWidth = 0;     // \picwgoal, twips
    int m_goalHeight = 0;    // \pichgoal, twips
    int m_scaleX = 100;      // \picscalex, percent
    int m_scaleY = 100;
};

} // namespace torvel
