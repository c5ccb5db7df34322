#pragma once

#include <QByteArray>
#include <QChar>

namespace torvel {

// The Windows code pages RTF text names by \ansicpg and by the \fcharset of
// its fonts, and the names the system's converter knows them by.
class RtfCodePages {
public:
    // The code page behind a font's \fcharset, 0 for "the document's".
    static int ofCharset(int charset);

    // The converter's name of a Windows code page ("CP1252", "CP932", ...).
    static QByteArray converterName(int codePage);

    // The Western code page's byte for the character, -1 when it has none.
    static int westernByte(char16_t character);
};

} // namespace torvel
