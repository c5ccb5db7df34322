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
    // The symbol's width in modules (narrowest bars), quiet zones included; 0 when it cannot be encoded.
    static int modules(const QString& text);
};

} // namespace torvel
