#pragma once

#include <QWidget>

class QToolButton;

namespace torvel {

class DataGrid;
class DatasetModel;
class ProductionDataModule;

// Tab "Routing Plan": the editable grid of the current work order's routing
// lines, sorted on "#", with drop-down name columns, and the add-line and
// delete-line buttons at its right.
class RoutingLinesTab : public QWidget {
    Q_OBJECT
public:
    RoutingLinesTab(ProductionDataModule& module, QWidget* parent = nullptr);

    DataGrid* grid() const { return m_grid; }
    QToolButton* addButton() const { return m_add; }
    QToolButton* deleteButton() const { return m_delete; }

private:
    void addLine();
    void deleteLine();

    ProductionDataModule& m_module;
    DatasetModel* m_model;
    DataGrid* m_grid;
    QToolButton* m_add;
    QToolButton* m_delete;
};

} // namespace torvel
