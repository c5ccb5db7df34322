#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace torvel {

// A Code 128 symbol encoded by libzint, as bars in fractions of the symbol's
// width and height, so it prints sharp at any size. Empty for a text that
// cannot be encoded (and for the empty text).
class BarcodeSymbol {
public:
    static QList<QRectF> code128(const QString& text);
};

} // namespace torvel
