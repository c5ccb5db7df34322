/*
 * Writes a QTextDocument as RTF. run writes the body first, because writing paragraphs and
 * fragments adds fonts, colours and lists to m_fonts, m_colors and m_lists as they are used. The
 * header then lists those tables before the body. frame walks blocks and nested frames, and table
 * writes each row's definition and then its cells. paragraph joins paragraphWords with fragments,
 * which writes one group per fragment with escaped text.
 */
#include "RtfWriter.h"

#include "RtfCodePages.h"
#include "RtfLengths.h"
#include "RtfListStyles.h"
#include "RtfPicture.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>

namespace torvel {

namespace {

// The width of a page's text in twips, shared by columns without a width.
constexpr int TextWidth = 9360;
// Single 10-twip lines on all four sides, added to every cell of a table that has a border.
constexpr QLatin1String CellBorders("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                                    "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10");

// A column width in twips, at least one. Widths read from a damaged
// document can be absurd (or not a number); they stay within what an RTF
// parameter holds.
qint64 columnTwips(double twips)
{
    constexpr double Largest = std::numeric_limits<int>::max();
    // 0.4 gives 1, NaN gives 1 because the comparison fails, and 1e12 gives the int maximum.
    return twips >= 1.0 ? qint64(std::min(std::round(twips), Largest)) : 1;
}

// The right edge of each column, in twips from the table's left.
QList<int> columnEdges(const QTextTable& table)
{
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    const int columns = table.columns();
    QList<int> edges;
    qint64 edge = 0;
    for (int column = 0; column < columns; ++column) {
        const QTextLength width = widths.value(column);
        switch (width.type()) {
        case QTextLength::FixedLength:
            // Fixed widths are converted from pixels to twips. A percentage is taken of TextWidth,
            // so 25% is 2340 twips. Variable columns share TextWidth equally, so 4 columns get
            // 2340 each.
            edge += columnTwips(width.rawValue() * RtfLengths::TwipsPerPixel);
            break;
        case QTextLength::PercentageLength:
            edge += columnTwips(TextWidth * width.rawValue() / 100.0);
            break;
        case QTextLength::VariableLength:
            edge += TextWidth / columns;
            break;
        }
        // Edges are cumulative, so the running sum is capped to fit an int.
        edge = std::min(edge, qint64(std::numeric_limits<int>::max()));
        edges.append(int(edge));
    }
    return edges;
}

// The blocks of a frame and of every frame inside it, in order: a table in a
// table's cell is written as the paragraphs of its cells.
void collectBlocks(QTextFrame::iterator it, QList<QTextBlock>& blocks)
{
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* inner = it.currentFrame()) {
            collectBlocks(inner->begin(), blocks);
        } else if (it.currentBlock().isValid()) {
            blocks.append(it.currentBlock());
        }
    }
}

} // namespace

RtfWriter::RtfWriter(const QTextDocument& document) : m_document(document)
{
    // Font 0 is the document's default family, which matches \deff0. Colour 0 is a placeholder
    // that becomes the empty first colortbl entry.
    m_fonts.append(document.defaultFont().family());
    m_colors.append(QColor()); // index 0: automatic
}

QString RtfWriter::run()
{
    const QString body = frame(*m_document.rootFrame());

    QString header = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        header += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(escaped(m_fonts.at(i)));
    }
    header += QLatin1String("}\n{\\colortbl ;");
    // Starts at 1 because the automatic colour is the bare ";" already written.
    for (qsizetype i = 1; i < m_colors.size(); ++i) {
        const QColor& c = m_colors.at(i);
        header += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    }
    header += QLatin1String("}\n") + m_lists.tables();
    return header + body + QLatin1String("}\n");
}

QString RtfWriter::frame(const QTextFrame& frame)
{
    QString body;
    for (QTextFrame::iterator it = frame.begin(); !it.atEnd(); ++it) {
        if (QTextFrame* inner = it.currentFrame()) {
            if (auto* innerTable = qobject_cast<QTextTable*>(inner)) {
                body += table(*innerTable);
            } else {
                body += this->frame(*inner);
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        QTextFrame::iterator next = it;
        ++next;
        // A document that opens with a table keeps an empty paragraph before
        // it that no one wrote; writing it would add one at every save.
        const bool emptyLeadBeforeTable = it == frame.begin() && &frame == m_document.rootFrame()
                                          && block.length() <= 1 && !next.atEnd()
                                          && qobject_cast<QTextTable*>(next.currentFrame());
        // Blocks that are not valid are skipped.
        if (block.isValid() && !emptyLeadBeforeTable) {
            body += paragraph(block, false, QLatin1String("\\par"));
        }
    }
    return body;
}

QString RtfWriter::table(const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    const QList<int> edges = columnEdges(table);
    // Cell padding becomes \trgaph, and the left edge is always 0, which matches the edges from
    // columnEdges.
    const QString rowStart = QStringLiteral("\\trowd\\trgaph%1\\trleft0").arg(RtfLengths::twips(format.cellPadding()));
    QString rows;
    for (int row = 0; row < table.rows(); ++row) {
        QString definition = rowStart;
        QString cells;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // For a cell covered by a span, cellAt returns the spanning cell, whose row or column
            // differs from the one asked for.
            if (cell.row() != row) {
                definition += QLatin1String("\\clvmrg"); // covered by the cell above
            } else if (cell.rowSpan() > 1) {
                definition += QLatin1String("\\clvmgf");
            }
            if (cell.column() != column) {
                definition += QLatin1String("\\clmrg"); // covered by the cell to the left
            } else if (cell.columnSpan() > 1) {
                definition += QLatin1String("\\clmgf");
            }
            if (format.border() > 0) {
                definition += CellBorders;
            }
            // Every column gets its \cellx, covered or not, so each row has as many \cellx as
            // \cell marks.
            definition += QStringLiteral("\\cellx%1").arg(edges.at(column));
            if (cell.row() != row || cell.column() != column) {
                // A covered cell is written as an empty cell.
                cells += QLatin1String("\\pard\\intbl\\cell\n");
                continue;
            }
            QList<QTextBlock> blocks;
            collectBlocks(cell.begin(), blocks);
            for (qsizetype i = 0; i < blocks.size(); ++i) {
                const bool last = i == blocks.size() - 1;
                // The last paragraph of a cell ends with \cell instead of \par.
                cells += paragraph(blocks.at(i), true, last ? QLatin1String("\\cell") : QLatin1String("\\par"));
            }
            if (blocks.isEmpty()) {
                cells += QLatin1String("\\pard\\intbl\\cell\n");
            }
        }
        rows += definition + QLatin1Char('\n') + cells + QLatin1String("\\row\n");
    }
    return rows;
}

QString RtfWriter::paragraph(const QTextBlock& block, bool inTable, QLatin1String mark)
{
    QString words = QLatin1String("\\pard");
    if (inTable) {
        words += QLatin1String("\\intbl");
    }
    // The space ends the last control word before the text.
    return words + paragraphWords(block) + QLatin1Char(' ') + fragments(block) + mark + QLatin1Char('\n');
}

QString RtfWriter::paragraphWords(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    QString words = alignmentWord(format.alignment());
    if (block.textList()) {
        words += m_lists.itemWords(block, listNumberText(block));
    } else {
        // The left indent combines the margin with the indent level times the document's
        // indentWidth. Zero is left out.
        if (const int left = RtfLengths::twips(format.leftMargin() + format.indent() * m_document.indentWidth())) {
            words += QStringLiteral("\\li%1").arg(left);
        }
        if (const int first = RtfLengths::twips(format.textIndent())) {
            words += QStringLiteral("\\fi%1").arg(first);
        }
    }
    // Right, top and bottom spacing are written only when they round to a nonzero number of twips.
    const std::pair<const char*, qreal> spaces[] = {
        {"\\ri%1", format.rightMargin()}, {"\\sb%1", format.topMargin()}, {"\\sa%1", format.bottomMargin()}};
    for (const auto& [word, pixels] : spaces) {
        if (const int twips = RtfLengths::twips(pixels)) {
            words += QString::fromLatin1(word).arg(twips);
        }
    }
    return words;
}

QString RtfWriter::fragments(const QTextBlock& block)
{
    QString out;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) {
            continue;
        }
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            for (const QChar c : fragment.text()) {
                // An image fragment writes one picture for each object replacement character it
                // holds.
                if (c == QChar::ObjectReplacementCharacter) {
                    out += RtfPicture::write(m_document, format.toImageFormat());
                }
            }
            continue;
        }
        QString group = QLatin1Char('{') + formatWords(format) + QLatin1Char(' ') + escaped(fragment.text())
                        + QLatin1Char('}');
        if (format.isAnchor() && !format.anchorHref().isEmpty()) {
            QString target = format.anchorHref();
            // Quotes in the link become %22 so they cannot end the quoted field argument.
            target.replace(QLatin1Char('"'), QLatin1String("%22"));
            // The formatted group becomes the field's shown result.
            group = QStringLiteral("{\\field{\\*\\fldinst{HYPERLINK \"%1\"}}{\\fldrslt%2}}")
                        .arg(escaped(target), group);
        }
        out += group;
    }
    return out;
}

QString RtfWriter::listNumberText(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    // Bullet lists write U+2022 as their number text. Other lists write the list's item text for
    // the block.
    if (RtfListStyles::numberFormat(list->format().style()) == RtfListStyles::Bullet) {
        return escaped(QString(QChar(0x2022)));
    }
    return escaped(list->itemText(block));
}

QString RtfWriter::alignmentWord(Qt::Alignment alignment)
{
    // Only horizontal bits count. Left and any other alignment write nothing, which leaves RTF's
    // default.
    switch (alignment & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter:
        return QStringLiteral("\\qc");
    case Qt::AlignRight:
        return QStringLiteral("\\qr");
    case Qt::AlignJustify:
        return QStringLiteral("\\qj");
    default:
        return {};
    }
}

QString RtfWriter::formatWords(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    QString words = QStringLiteral("\\f%1").arg(fontIndex(families.value(0)));
    if (format.fontPointSize() > 0) {
        // \fs is in half-points, so 10.5 pt gives 21.
        words += QStringLiteral("\\fs%1").arg(qRound(format.fontPointSize() * 2));
    }
    // Any weight above Medium is written as bold.
    if (format.fontWeight() > QFont::Medium) {
        words += QLatin1String("\\b");
    }
    if (format.fontItalic()) {
        words += QLatin1String("\\i");
    }
    if (format.fontUnderline()) {
        words += QLatin1String("\\ul");
    }
    if (format.fontStrikeOut()) {
        words += QLatin1String("\\strike");
    }
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
        words += QLatin1String("\\super");
    } else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) {
        words += QLatin1String("\\sub");
    }
    // Only a brush set on the format itself gives \cf, so inherited colours stay automatic.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        words += QStringLiteral("\\cf%1").arg(colorIndex(format.foreground().color()));
    }
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush) {
        words += QStringLiteral("\\highlight%1").arg(colorIndex(format.background().color()));
    }
    return words;
}

qsizetype RtfWriter::fontIndex(const QString& family)
{
    // A fragment with no family uses font 0.
    if (family.isEmpty()) {
        return 0;
    }
    const qsizetype index = m_fonts.indexOf(family);
    if (index >= 0) {
        return index;
    }
    m_fonts.append(family);
    return m_fonts.size() - 1;
}

qsizetype RtfWriter::colorIndex(const QColor& color)
{
    const QColor rgb = color.toRgb();
    for (qsizetype i = 1; i < m_colors.size(); ++i) {
        // Colours are compared by RGB value, so colours that differ only in alpha share one entry.
        if (m_colors.at(i).rgb() == rgb.rgb()) {
            return i;
        }
    }
    m_colors.append(rgb);
    return m_colors.size() - 1;
}

QString RtfWriter::escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\':
        case '{':
        case '}':
            out += QLatin1Char('\\') + c;
            continue;
        case '\t':
            out += QLatin1String("\\tab ");
            continue;
        case 0x2028:
            out += QLatin1String("\\line ");
            continue;
        case 0xA0:
            out += QLatin1String("\\~");
            continue;
        case 0xFFFC:
            continue; // an object the text refers to is written by its fragment
        default:
            break;
        }
        // Other control characters are dropped.
        if (u < 0x20) {
            continue;
        }
        if (u < 0x80) {
            out += c;
            continue;
        }
        const int signedUnit = u > 0x7FFF ? int(u) - 65536 : int(u);
        out += QStringLiteral("\\u%1").arg(signedUnit) + fallback(u);
    }
    return out;
}

QString RtfWriter::fallback(char16_t u)
{
    const int byte = RtfCodePages::westernByte(u);
    if (byte < 0) {
        return QStringLiteral("?");
    }
    // Two lowercase hex digits, so 0xE9 gives \'e9.
    return QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
}

} // namespace torvel
