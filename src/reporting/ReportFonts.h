#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QTextDocument;

namespace torvel {

struct ReportObject;

// Fonts and text measured in report units, the same for every device.
class ReportFonts {
public:
    static QFont font(const ReportObject& object);
    // Inner space between a text and its frame.
    static double padding() { return 15.0; }
    static int textFlags(Qt::Alignment alignment) { return int(alignment) | Qt::TextWordWrap; }
    // The height a text needs at the given width, frame padding included.
    static double textHeight(const QString& text, const QFont& font, Qt::Alignment alignment, double width);
    // Rewrites a rich-text document read in 96-dpi pixels and points into
    // report units, and lays it out at the width.
    static void toReportUnits(QTextDocument& document, const QFont& baseFont, double width);
};

} // namespace torvel
