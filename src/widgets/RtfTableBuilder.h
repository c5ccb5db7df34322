#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class QTextCursor;
class QTextTable;

namespace torvel {

// Builds the tables of RTF text in a document. A row definition (\trowd with
// its cells' right edges, merges and borders) shapes the row; the reader
// fills the cells between \cell marks and ends rows with \row. Rows of more
// cells than the table has widen it.
class RtfTableBuilder {
public:
    // A row definition word; false when the word is none.
    bool rowWord(const QString& word, std::optional<int> param);

    bool inTable() const { return m_table != nullptr; }

    // Puts the cursor into the cell the next paragraph of the table belongs
    // to, starting the table or a new row first. True when the cursor moved.
    bool enterCell(QTextCursor& cursor);

    // \cell: the next paragraph goes to the next cell.
    void endCell() { ++m_column; m_cellEntered = false; }

    // \row: the row is complete; its merges are made.
    void endRow();

    // Moves the cursor to the paragraph after the table.
    void leave(QTextCursor& cursor);

private:
    struct CellDefinition {
        int rightEdge = 0;
        bool mergeFirst = false;    // \clmgf
        bool merged = false;        // \clmrg: part of the cell to the left
        bool verticalFirst = false; // \clvmgf
        bool verticalMerged = false; // \clvmrg: part of the cell above
    };

    void startTable(QTextCursor& cursor);
    void mergeRow();
    void widen(int columns);

    QTextTable* m_table = nullptr;
    int m_row = 0;
    int m_column = 0;
    bool m_cellEntered = false;
    bool m_rowEnded = false;
    int m_rowLeft = 0;
    int m_gap = 0;
    bool m_borders = false;       // the row's cells have lines
    bool m_borderPending = false; // a cell border word waits for its style
    QList<CellDefinition> m_definition;
    CellDefinition m_pending;
    QHash<int, int> m_verticalStart; // column -> the row its vertical merge starts in
};

} // namespace torvel
