#pragma once

#include <QDialog>

class QPushButton;
class QSplitter;
class QTableWidget;
class QTabWidget;

namespace torvel {

class BomTreeData;
class DataGrid;
class MessageKey;
class MessageTable;
class OrgChart;
class ProductionDataModule;
struct BomExplosion;

// The multi-level BOM of one part: the chart above, the grid of the same
// working-table rows below, and where the part is used on a second tab.
// Showing the window explodes the part into the working table; edits made
// in the chart go into that table. The bottom bar expands the chart, fits
// it, prints chart and grid, saves the tree as a custom BOM, exports it and
// closes.
class TBOMTreeForm : public QDialog {
    Q_OBJECT
public:
    TBOMTreeForm(ProductionDataModule& module, BomTreeData& tree, const MessageTable& messages,
                 QWidget* parent = nullptr);
    ~TBOMTreeForm() override;

    // Opens the window for a part, maximised and modal, and destroys it on close.
    static void open(ProductionDataModule& module, const MessageTable& messages, const QString& stockCode,
                     QWidget* parent);

    void setStockCode(const QString& stockCode) { m_stockCode = stockCode; }
    const QString& stockCode() const { return m_stockCode; }

    OrgChart* chart() const { return m_chart; }
    DataGrid* grid() const { return m_grid; }
    QTableWidget* whereUsedGrid() const { return m_whereUsed; }
    QTableWidget* whereUsedTotalsGrid() const { return m_whereUsedTotals; }

    // The steps of the bottom bar (the buttons call them).
    void explode();
    void saveAsCustom();
    void printPreview();
    void exportBom();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createTreePage();
    QWidget* createWhereUsedPage();
    QWidget* createButtonBar();
    void fillWorkingTable(const BomExplosion& explosion);
    void loadChart();
    void loadWhereUsed();
    void showCurrentRowInChart();
    void selectRowOfNode(int id);
    void storeCaption(int id, const QString& text);
    void storeMove(int id, int newParent);
    void insertNode(int parentId);
    void deleteNode(int id);
    QString text(const MessageKey& key) const;

    ProductionDataModule& m_module;
    BomTreeData& m_tree;
    const MessageTable& m_messages;
    QString m_stockCode;
    QTabWidget* m_tabs = nullptr;
    QSplitter* m_splitter = nullptr;
    OrgChart* m_chart = nullptr;
    DataGrid* m_grid = nullptr;
    QTableWidget* m_whereUsed = nullptr;
    QTableWidget* m_whereUsedTotals = nullptr;
    bool m_syncing = false;
};

} // namespace torvel
