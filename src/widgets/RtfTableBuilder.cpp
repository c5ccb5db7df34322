/*
 * Builds a QTextTable at the reader's cursor from RTF row definitions and cell and row marks.
 * rowWord gathers the current row's definition into m_definition: each cell's right edge and merge
 * flags, plus whether any border has a style. enterCell creates the table on its first call, or
 * appends a row after endRow, and widens the table to fit before placing the cursor in the current
 * cell. endCell advances the column, endRow applies the row's merges, and leave moves the cursor
 * past the table and resets the state. Column widths come from the definition in force when each
 * column is added.
 */
#include "RtfTableBuilder.h"

#include "RtfLengths.h"

#include <QTextCursor>
#include <QTextTable>

namespace torvel {

namespace {

// As many columns as the widest tables of word processors have; cells
// beyond them go into the last column.
constexpr int MostColumns = 63;

// Border words that give a line no style: width, colour, spacing, none.
bool isBorderDetail(const QString& word)
{
    return word == QLatin1String("brdrnone") || word == QLatin1String("brdrw") || word == QLatin1String("brdrcf")
           || word == QLatin1String("brdrsp");
}

} // namespace

// Cell properties collect in m_pending until \cellx closes that cell with its right edge. Returns
// true when the word was consumed here.
bool RtfTableBuilder::rowWord(const QString& word, std::optional<int> param)
{
    if (word == QLatin1String("trowd")) {
        // A new definition starts empty, but m_gap is not reset, so an earlier row's gap stays
        // unless another \trgaph comes.
        m_definition.clear();
        m_pending = {};
        m_rowLeft = 0;
        m_borders = false;
        m_borderPending = false;
    } else if (word == QLatin1String("trleft")) {
        m_rowLeft = param.value_or(0);
    } else if (word == QLatin1String("trgaph")) {
        // The gap is clamped to 0..1440 twips: \trgaph-50 gives 0 and \trgaph5000 gives 1440.
        m_gap = qBound(0, param.value_or(0), 1440);
    } else if (word == QLatin1String("cellx")) {
        m_pending.rightEdge = param.value_or(0);
        m_definition.append(m_pending);
        m_pending = {};
        // A border word seen for one cell does not carry over, so the next cell's \brdr words
        // count only after their own border word.
        m_borderPending = false;
    } else if (word == QLatin1String("clmgf")) {
        m_pending.mergeFirst = true;
    } else if (word == QLatin1String("clmrg")) {
        m_pending.merged = true;
    } else if (word == QLatin1String("clvmgf")) {
        m_pending.verticalFirst = true;
    } else if (word == QLatin1String("clvmrg")) {
        m_pending.verticalMerged = true;
    } else if (word.startsWith(QLatin1String("clbrdr")) || word.startsWith(QLatin1String("trbrdr"))) {
        m_borderPending = true;
    } else if (word.startsWith(QLatin1String("brdr")) && m_borderPending) {
        // Once a style word such as \brdrs follows a border word, m_borders stays true until the
        // next \trowd. Width, colour, spacing and \brdrnone never set it.
        m_borders = m_borders || !isBorderDetail(word);
    } else {
        return false;
    }
    return true;
}

bool RtfTableBuilder::enterCell(QTextCursor& cursor)
{
    bool moved = false;
    if (!m_table) {
        startTable(cursor);
        moved = true;
    } else if (m_rowEnded) {
        m_table->appendRows(1);
        ++m_row;
        m_column = 0;
        m_rowEnded = false;
        m_cellEntered = false;
    }
    if (!m_cellEntered) {
        // Widens to at least the current column plus one and the definition's cell count, capped
        // at 63. For example, column 70 with a 3-cell definition gives widen(63).
        widen(qMin(qMax(m_column + 1, int(m_definition.size())), MostColumns));
        const QTextTableCell cell = m_table->cellAt(m_row, qMin(m_column, MostColumns - 1));
        // Cells past the last column share column 62. The cursor goes to that cell's end so their
        // text follows what is already there, while in-range cells start at their first position.
        cursor = m_column < MostColumns ? cell.firstCursorPosition() : cell.lastCursorPosition();
        // Further paragraphs of the same cell leave the cursor where it is until endCell clears
        // this flag.
        m_cellEntered = true;
        moved = true;
    }
    return moved;
}

void RtfTableBuilder::endRow()
{
    if (!m_table) {
        return; // a row mark outside any table
    }
    if (m_rowEnded) {
        return; // an empty row: nothing to close
    }
    // Merges use the definition in force when \row arrives.
    mergeRow();
    m_rowEnded = true;
    m_cellEntered = false;
}

void RtfTableBuilder::leave(QTextCursor& cursor)
{
    if (!m_table) {
        return;
    }
    cursor = m_table->lastCursorPosition();
    // lastCursorPosition is the end of the last cell, and NextBlock steps out of the table frame
    // into the block after it.
    cursor.movePosition(QTextCursor::NextBlock);
    // Only the pointer is dropped and the table stays in the document, so the next enterCell
    // starts a new table.
    m_table = nullptr;
    m_row = 0;
    m_column = 0;
    m_cellEntered = false;
    m_rowEnded = false;
    m_verticalStart.clear();
}

void RtfTableBuilder::startTable(QTextCursor& cursor)
{
    QTextTableFormat format;
    // The border is taken from the definition read before the first cell. Later rows never change
    // the table's border or padding.
    format.setBorder(m_borders ? 1 : 0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(RtfLengths::pixels(m_gap));
    format.setAlignment(Qt::AlignLeft);
    // A definition with no \cellx still gives one column.
    const int columns = qBound(1, int(m_definition.size()), MostColumns);
    m_table = cursor.insertTable(1, columns, format);
    m_row = 0;
    m_column = 0;
    m_cellEntered = false;
    m_rowEnded = false;
    m_verticalStart.clear();
    // Gives the first columns their width constraints.
    widen(columns);
}

void RtfTableBuilder::mergeRow()
{
    // Definition cells beyond the table's columns take no part in merges.
    const int columns = qMin(int(m_definition.size()), m_table->columns());
    for (int column = 0; column < columns; ++column) {
        const CellDefinition& cell = m_definition.at(column);
        if (cell.mergeFirst) {
            int span = 1;
            // Counts the \clmrg cells that follow a \clmgf. For example, clmgf, clmrg, clmrg,
            // plain gives span 3 and merges columns 0 to 2 of this row.
            while (column + span < columns && m_definition.at(column + span).merged) {
                ++span;
            }
            if (span > 1) {
                m_table->mergeCells(m_row, column, 1, span);
            }
        }
        if (cell.verticalFirst) {
            // Records the row where this column's vertical run starts.
            m_verticalStart.insert(column, m_row);
        } else if (cell.verticalMerged && m_verticalStart.contains(column)) {
            const int start = m_verticalStart.value(column);
            const int span = m_table->cellAt(start, column).columnSpan();
            // Each \clvmrg row merges again from the start row, keeping the start cell's column
            // span, so the merge grows row by row. A start at row 2 reached at row 4 gives 3 rows.
            m_table->mergeCells(start, column, m_row - start + 1, span);
        } else {
            // Any other cell ends the column's vertical run. A \clvmrg with no recorded start also
            // lands here and merges nothing.
            m_verticalStart.remove(column);
        }
    }
}

void RtfTableBuilder::widen(int columns)
{
    if (m_table->columns() < columns) {
        m_table->appendColumns(columns - m_table->columns());
    }
    QTextTableFormat format = m_table->format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    // Existing constraints are never changed, so each column keeps the width set when it was
    // added.
    if (widths.size() >= m_table->columns()) {
        return;
    }
    // Edges come from the document as any int, so their difference is taken
    // in 64 bits.
    qint64 left = m_rowLeft;
    QList<QTextLength> defined;
    for (const CellDefinition& cell : std::as_const(m_definition)) {
        // Each width is this cell's right edge minus the previous edge, starting from \trleft.
        const qint64 width = qint64(cell.rightEdge) - left;
        left = cell.rightEdge;
        // Twips become pixels, and a width of zero or less becomes a variable length. For example,
        // \trleft0\cellx1440\cellx1440 gives 1440 twips and then a variable column.
        defined.append(width > 0 ? QTextLength(QTextLength::FixedLength, width / RtfLengths::TwipsPerPixel) : QTextLength());
    }
    while (widths.size() < m_table->columns()) {
        // QList::value yields a variable length for columns the definition does not reach.
        widths.append(defined.value(widths.size()));
    }
    format.setColumnWidthConstraints(widths);
    m_table->setFormat(format);
}

} // namespace torvel
