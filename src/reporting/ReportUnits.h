#pragma once

#include <QtGlobal>

namespace torvel::ReportUnits {

// Laid-out pages measure in tenths of a point (720 per inch): every font size
// of a layout is a whole number of them, so text is measured the same way for
// the screen, the printer and the PDF writer.
constexpr double PerInch = 720.0;
constexpr double PerPoint = 10.0;
constexpr double PerMillimetre = PerInch / 25.4;
// Rich text is read in pixels of 96 dpi.
constexpr double PerDocumentPixel = PerInch / 96.0;

constexpr double fromMillimetres(double mm) { return mm * PerMillimetre; }
constexpr double toMillimetres(double units) { return units / PerMillimetre; }

} // namespace torvel::ReportUnits
