#include "RtfCodePages.h"

#include "RtfByteDecoder.h"

#include <QHash>

namespace torvel {

namespace {

// Font charsets of the Windows API and the code pages their text is in.
// DEFAULT_CHARSET (1) and SYMBOL_CHARSET (2) follow the document's page.
constexpr std::pair<int, int> charsetPages[] = {
    {0, 1252},   {77, 10000}, {78, 10001}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
    {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 850},
};

// Pages the converter knows by another name than "CP" and the number.
constexpr std::pair<int, const char*> converterNames[] = {
    {10000, "MACINTOSH"}, {10001, "SJIS"},       {20127, "ASCII"},      {20866, "KOI8-R"},
    {21866, "KOI8-U"},    {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"}, {28595, "ISO-8859-5"},
    {28597, "ISO-8859-7"}, {28599, "ISO-8859-9"}, {51932, "EUC-JP"},    {51949, "EUC-KR"},
    {65001, "UTF-8"},
};

} // namespace

int RtfCodePages::ofCharset(int charset)
{
    for (const auto& [set, page] : charsetPages) {
        if (set == charset) {
            return page;
        }
    }
    return 0;
}

QByteArray RtfCodePages::converterName(int codePage)
{
    for (const auto& [page, name] : converterNames) {
        if (page == codePage) {
            return name;
        }
    }
    return "CP" + QByteArray::number(codePage);
}

int RtfCodePages::westernByte(char16_t character)
{
    static const QHash<char16_t, int> bytes = [] {
        QHash<char16_t, int> map;
        RtfByteDecoder decoder;
        for (int byte = 0x80; byte < 0x100; ++byte) {
            const QString decoded = decoder.decode(QByteArray(1, char(byte)), 1252);
            // The page's gaps among the C1 bytes decode to themselves and stand for nothing.
            const bool undefined = decoded.size() != 1 || (byte < 0xA0 && decoded.at(0).unicode() == byte);
            if (!undefined) {
                map.insert(decoded.at(0).unicode(), byte);
            }
        }
        return map;
    }();
    return bytes.value(character, -1);
}

} // namespace torvel
