/*
 * Builds fonts and measures or converts text in report units, so that layout does not depend on
 * the output device. textHeight() predicts a plain text's height from font metrics, and
 * toReportUnits() rewrites a rich-text document's sizes and margins into report units before
 * laying it out.
 */
#include "ReportFonts.h"

#include "ReportLayout.h"
#include "ReportUnits.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace torvel {

QFont ReportFonts::font(const ReportObject& object)
{
    QFont font(object.fontFamily);
    // Points convert to report units through ReportUnits::PerPoint, with a floor of one unit so a
    // tiny size still gives a usable font.
    font.setPixelSize(qMax(1, qRound(object.fontSize * ReportUnits::PerPoint)));
    font.setBold(object.bold);
    font.setItalic(object.italic);
    // Hinting would fit glyphs to a device's pixels and so change the widths
    // between the screen and the printer.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double ReportFonts::textHeight(const QString& text, const QFont& font, Qt::Alignment alignment, double width)
{
    const QFontMetricsF metrics(font);
    const double inner = qMax(1.0, width - 2 * padding());
    // The very tall bounding rectangle leaves only the width to limit the text; even an empty text
    // is given one line's height.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, inner, 1e7), textFlags(alignment), text);
    return qMax(bounds.height(), metrics.height()) + 2 * padding();
}

void ReportFonts::toReportUnits(QTextDocument& document, const QFont& baseFont, double width)
{
    constexpr double scale = ReportUnits::PerDocumentPixel;
    document.setDocumentMargin(padding());
    document.setIndentWidth(document.indentWidth() * scale);
    struct Span {
        int position;
        int length;
        QTextCharFormat format;
    };
    QList<Span> spans;
    QList<QPair<int, QTextBlockFormat>> blocks;
    // All formats are gathered before any is changed, so rewriting cannot disturb the walk over
    // blocks and fragments.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat = block.blockFormat();
        blockFormat.setLeftMargin(blockFormat.leftMargin() * scale);
        blockFormat.setRightMargin(blockFormat.rightMargin() * scale);
        blockFormat.setTopMargin(blockFormat.topMargin() * scale);
        blockFormat.setBottomMargin(blockFormat.bottomMargin() * scale);
        blockFormat.setTextIndent(blockFormat.textIndent() * scale);
        blocks.append({block.position(), blockFormat});
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (part.isValid()) {
                spans.append({part.position(), part.length(), part.charFormat()});
            }
        }
    }
    const double basePoints = baseFont.pixelSize() / ReportUnits::PerPoint;
    QTextCursor cursor(&document);
    for (const auto& [position, format] : blocks) {
        cursor.setPosition(position);
        cursor.setBlockFormat(format);
    }
    for (Span& span : spans) {
        QTextCharFormat& format = span.format;
        double points = basePoints;
        // A point size wins over a pixel size, which is read at 96 per inch (12 pixels give 9
        // points); a fragment with neither takes the base font's size.
        if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0) {
            points = format.fontPointSize();
        } else if (format.hasProperty(QTextFormat::FontPixelSize) && format.intProperty(QTextFormat::FontPixelSize) > 0) {
            points = format.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
        }
        // The point size is cleared so that only the pixel size in report units stays in force.
        format.clearProperty(QTextFormat::FontPointSize);
        format.setProperty(QTextFormat::FontPixelSize, qMax(1, qRound(points * ReportUnits::PerPoint)));
        format.setFontHintingPreference(QFont::PreferNoHinting);
        cursor.setPosition(span.position);
        cursor.setPosition(span.position + span.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    QFont base = baseFont;
    // The default font and the width are set after all the formats have been rewritten.
    document.setDefaultFont(base);
    document.setTextWidth(width);
}

} // namespace torvel
