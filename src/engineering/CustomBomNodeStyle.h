#pragma once

#include <QColor>
#include <QStringList>
#include <QVariant>

namespace torvel {

// How a BOM node is drawn, as its row stores it: the names of the shapes,
// text alignments and image alignments (`TYPE`, `ALIGN`, `IMAGEALIGN`, each
// drawn by its index in its list) and the fill colour `COLOR`, a 32-bit
// integer with red in the lowest byte, then green, then blue.
namespace CustomBomNodeStyle {

const QStringList& shapes();
const QStringList& textAlignments();
const QStringList& imageAlignments();

QColor colorOf(const QVariant& stored);        // invalid for NULL
QVariant storedColor(const QColor& color);      // NULL for an invalid colour

} // namespace CustomBomNodeStyle

} // namespace torvel
