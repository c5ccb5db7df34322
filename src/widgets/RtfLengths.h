#pragma once

#include <QtGlobal>

namespace torvel {

// RTF measures in twips (1/1440 inch); a document measures in pixels of
// 96 dpi, so one pixel is 15 twips.
class RtfLengths {
public:
    static constexpr double TwipsPerPixel = 15.0;

    static qreal pixels(int twips) { return twips / TwipsPerPixel; }
    static int twips(qreal pixels) { return qRound(pixels * TwipsPerPixel); }
};

} // namespace torvel
