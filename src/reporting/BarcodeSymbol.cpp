/*
 * Encodes text as Code 128 with libzint's vector output. modules() reports the symbol's width in
 * modules, and code128() turns its rectangles into fractions of the symbol's size. Each call
 * encodes the text anew.
 */
#include "BarcodeSymbol.h"

#include <memory>
#include <zint.h>

namespace torvel {

namespace {

using Symbol = std::unique_ptr<zint_symbol, void (*)(zint_symbol*)>;

// Returns an empty handle for empty text, for a failed allocation or for a failed encoding. The
// unique_ptr's deleter frees any symbol that was created.
Symbol encoded(const QString& text)
{
    Symbol symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol || text.isEmpty()) {
        return Symbol(nullptr, ZBarcode_Delete);
    }
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0; // the number is printed beside it by the layout
    const QByteArray data = text.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                                         int(data.size()), 0);
    // Results below ZINT_ERROR are only warnings, so those symbols are kept. A symbol without a
    // vector or with zero size is rejected.
    if (result >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0 || symbol->vector->height <= 0) {
        return Symbol(nullptr, ZBarcode_Delete);
    }
    return symbol;
}

} // namespace

int BarcodeSymbol::modules(const QString& text)
{
    const Symbol symbol = encoded(text);
    return symbol ? symbol->width : 0;
}

QList<QRectF> BarcodeSymbol::code128(const QString& text)
{
    QList<QRectF> bars;
    const Symbol symbol = encoded(text);
    if (!symbol) {
        return bars;
    }
    const double width = symbol->vector->width;
    const double height = symbol->vector->height;
    for (const zint_vector_rect* bar = symbol->vector->rectangles; bar; bar = bar->next) {
        // Dividing by the vector's width and height scales every bar into the 0 to 1 range.
        bars.append(QRectF(bar->x / width, bar->y / height, bar->width / width, bar->height / height));
    }
    return bars;
}

} // namespace torvel
