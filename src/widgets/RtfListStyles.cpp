/*
 * Maps RTF number formats to QTextListFormat styles and back through one shared table, and maps
 * the older \pn words to number formats. Three bullet styles share Bullet, so reading gives the
 * first of them (disc), while writing turns all three into Bullet.
 */
#include "RtfListStyles.h"

#include <QString>

namespace torvel {

namespace {

// Order matters: style() takes the first entry with a matching format, so Bullet reads as
// ListDisc.
constexpr std::pair<int, QTextListFormat::Style> styles[] = {
    {RtfListStyles::Decimal, QTextListFormat::ListDecimal},
    {RtfListStyles::UpperRoman, QTextListFormat::ListUpperRoman},
    {RtfListStyles::LowerRoman, QTextListFormat::ListLowerRoman},
    {RtfListStyles::UpperLetter, QTextListFormat::ListUpperAlpha},
    {RtfListStyles::LowerLetter, QTextListFormat::ListLowerAlpha},
    {RtfListStyles::Bullet, QTextListFormat::ListDisc},
    {RtfListStyles::Bullet, QTextListFormat::ListCircle},
    {RtfListStyles::Bullet, QTextListFormat::ListSquare},
};

// \pnlvlcont maps to NoNumber, which style() turns into no list style at all.
constexpr std::pair<const char*, int> numberingWords[] = {
    {"pnlvlblt", RtfListStyles::Bullet},      {"pndec", RtfListStyles::Decimal},
    {"pnucrm", RtfListStyles::UpperRoman},    {"pnlcrm", RtfListStyles::LowerRoman},
    {"pnucltr", RtfListStyles::UpperLetter},  {"pnlcltr", RtfListStyles::LowerLetter},
    {"pnlvlcont", RtfListStyles::NoNumber},
};

} // namespace

std::optional<QTextListFormat::Style> RtfListStyles::style(int numberFormat)
{
    // NoNumber has no table entry and must be caught before the fallback to decimal.
    if (numberFormat == NoNumber) {
        return std::nullopt;
    }
    for (const auto& [format, style] : styles) {
        if (format == numberFormat) {
            return style;
        }
    }
    return QTextListFormat::ListDecimal; // ordinals, number words, leading zeros ...: numbers all the same
}

int RtfListStyles::numberFormat(QTextListFormat::Style style)
{
    for (const auto& [format, listStyle] : styles) {
        if (listStyle == style) {
            return format;
        }
    }
    // Any style without an entry, such as an undefined one, is written as Decimal.
    return Decimal;
}

std::optional<int> RtfListStyles::ofNumberingWord(const QString& word)
{
    for (const auto& [name, format] : numberingWords) {
        // An exact, case-sensitive match of the whole word.
        if (word == QLatin1String(name)) {
            return format;
        }
    }
    return std::nullopt;
}

} // namespace torvel
