#pragma once

#include "BomNode.h"

#include "dataset/Connection.h"
#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"

#include <QObject>
#include <functional>
#include <vector>

namespace torvel {

// The workstation's BOM tree working table: a local SQLite file (BOMTree.db)
// that holds the last explosion made on this workstation and outlives the
// window and the run. The file and its table are created when missing.
//
// BOMTreeTable is the cursor the chart and the grid show; edits made in the
// chart go through it, so the table always holds what the user sees.
class BomTreeData : public QObject {
    Q_OBJECT
public:
    // Opens (creating when missing) the working table in the given file.
    // Throws DatabaseError.
    explicit BomTreeData(const QString& filePath, QObject* parent = nullptr);
    ~BomTreeData() override;

    static QString fileName() { return QStringLiteral("BOMTree.db"); }
    const QString& filePath() const { return m_filePath; }
    Connection& connection() { return m_connection; }

    TableCursor* BOMTreeTable = nullptr;
    DataSource* BOMTreeDS = nullptr;

    // Called after each block of rows written; returning false cancels the
    // fill (the table then keeps what it held before). Given rows written, total.
    using Progress = std::function<bool(int, int)>;
    // Empties the table and writes the nodes in one transaction, then re-reads
    // the cursor. False when cancelled. Throws DatabaseError.
    bool replaceNodes(const std::vector<BomNode>& nodes, const Progress& progress = {});
    // Every row in ID order, as the cursor holds them.
    std::vector<BomNode> nodes() const;

    // Chart edits, written through the cursor (false when refused).
    bool setCaption(int id, const QString& caption);
    bool moveUnder(int id, int newParent);
    // A new node under a parent with the next free ID and the display
    // defaults; returns its ID, 0 when refused.
    int insertChild(int parent, const QString& caption);
    // Removes the node and everything below it.
    bool removeWithDescendants(int id);

private:
    void createTableWhenMissing();
    void defineFields();
    void writeBlock(const std::vector<BomNode>& nodes, size_t from, size_t to);

    QString m_filePath;
    Connection m_connection;
};

} // namespace torvel
