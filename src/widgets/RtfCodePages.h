#pragma once

#include <QChar>

namespace torvel {

// The Windows code pages RTF text of the program's languages is written in:
// Western (1252), Turkish (1254) and Cyrillic (1251).
class RtfCodePages {
public:
    // The code page behind a font's \fcharset, 0 for "the document's".
    static int ofCharset(int charset);

    // The character a \'hh byte stands for; pages we do not know read as
    // Western, and a byte the page leaves undefined stays as it is.
    static QChar decode(int byte, int codePage);

    // The Western code page's byte for the character, -1 when it has none.
    static int westernByte(char16_t character);
};

} // namespace torvel
