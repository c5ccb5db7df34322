#pragma once

#include <QString>

class QTextDocument;

namespace torvel {

// Rich text as other programs of the shared database store it: RTF. Reads
// paragraphs with alignment, indents and spacing, bulleted and numbered
// lists, tables, pictures, hyperlinks, bold, italic, underline, strike-out,
// super- and subscript, font names and sizes, text and highlight colours,
// tabs and line breaks, \'hh characters in the code page of the document or
// of their font (double-byte pages too), \uN characters; passes over what it
// does not show (style sheets, document information, headers, starred groups
// it does not know). Writes the same, with every character beyond ASCII as
// \uN and a code-page fallback for older readers, and each picture it read
// exactly as it was.
class RtfCodec {
public:
    // True when the text starts (after blanks) with "{\rtf".
    static bool isRtf(const QString& text);

    // Replaces the document's content with the RTF text; the reading itself
    // leaves nothing to undo. Text that is not RTF is taken as plain text,
    // so older plain instructions still show. Malformed RTF gives whatever
    // text could be read, never a failure.
    static void read(const QString& rtf, QTextDocument& document);

    static QString write(const QTextDocument& document);

    // The text alone, paragraphs separated by "\n" (for printing without
    // formats, searching and exports).
    static QString toPlainText(const QString& rtf);
};

} // namespace torvel
