#pragma once

#include <QTextListFormat>

#include <optional>

namespace torvel {

// RTF's number formats of list levels (\levelnfc, and the \pn words of the
// older numbering) and the list styles of a document.
class RtfListStyles {
public:
    static constexpr int Decimal = 0;
    static constexpr int UpperRoman = 1;
    static constexpr int LowerRoman = 2;
    static constexpr int UpperLetter = 3;
    static constexpr int LowerLetter = 4;
    static constexpr int Bullet = 23;
    static constexpr int NoNumber = 255;

    // The list style of a number format; none for a level without a number.
    static std::optional<QTextListFormat::Style> style(int numberFormat);

    static int numberFormat(QTextListFormat::Style style);

    // The number format an older numbering word (\pndec, \pnlvlblt, ...)
    // names; none for other words.
    static std::optional<int> ofNumberingWord(const QString& word);
};

} // namespace torvel
