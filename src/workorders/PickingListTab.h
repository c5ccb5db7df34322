#pragma once

#include <QWidget>

class QToolButton;

namespace torvel {

class DataGrid;
class DatasetModel;
class ProductionDataModule;

// Tab "Picking List": the editable grid of the current work order's picking
// lines (no deleting here: lines go with their work order) and the button
// that generates the list from the product's components.
class PickingListTab : public QWidget {
    Q_OBJECT
public:
    PickingListTab(ProductionDataModule& module, QWidget* parent = nullptr);

    DataGrid* grid() const { return m_grid; }
    QToolButton* generateButton() const { return m_generate; }

private:
    void generate();

    ProductionDataModule& m_module;
    DatasetModel* m_model;
    DataGrid* m_grid;
    QToolButton* m_generate;
};

} // namespace torvel
