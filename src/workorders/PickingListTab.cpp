/*
 * Lays out the picking-list grid beside a column that holds the generate button. The grid is
 * bound, through a DatasetModel, to the work orders' WOPickingTable cursor. Clicking the button
 * runs a new PickingListGenerator inside runAtBoundary. The button starts disabled and is exposed
 * through generateButton() for its owner.
 */
#include "PickingListTab.h"

#include "PickingListGenerator.h"

#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"
#include "widgets/DataGrid.h"
#include "widgets/DatasetModel.h"
#include "widgets/ErrorBoundary.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

PickingListTab::PickingListTab(ProductionDataModule& module, QWidget* parent) : QWidget(parent), m_module(module)
{
    setObjectName(QStringLiteral("PickingListTab"));
    m_model = new DatasetModel(*module.workOrders().WOPickingTable, this);
    // InventoryName gives StockCode as its third value, the line field that its lookup column
    // below keys on.
    m_model->setColumns({
        {QStringLiteral("StockCode"), QStringLiteral("Stock Code"), {}, {}},
        {QStringLiteral("InventoryName"), QStringLiteral("Inventory Name"), QStringLiteral("StockCode"), {}},
        {QStringLiteral("Required"), QStringLiteral("Required"), {}, {}},
        {QStringLiteral("Requested"), QStringLiteral("Requested"), {}, {}},
        {QStringLiteral("UnitName"), QStringLiteral("Unit Of Mea."), {}, {}},
    });

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("PickingGrid"));
    m_grid->setModel(m_model);
    m_grid->setEditingEnabled(true);
    // Editing is on but deleting is off, so rows can be changed here but not removed.
    m_grid->setDeletingEnabled(false);
    m_grid->setFilteringEnabled(false);
    m_grid->setGroupingEnabled(false);
    m_grid->setGroupByBoxVisible(false);
    m_grid->setColumnsStretched(true);
    // Shows, for each line's StockCode, the InventoryName of the matching StockCode in the Part
    // lookup cursor.
    m_grid->setLookupColumn(m_grid->columnOf(u"InventoryName"),
                            {QStringLiteral("StockCode"),
                             GridLookupColumn::fromCursor(module.lookups()[LookupTable::Part],
                                                          QStringLiteral("StockCode"),
                                                          QStringLiteral("InventoryName"))});
    m_grid->sortByColumn(m_grid->columnOf(u"StockCode"), Qt::AscendingOrder);

    m_generate = new QToolButton(this);
    m_generate->setObjectName(QStringLiteral("GeneratePickingListBtn"));
    m_generate->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_generate->setToolTip(tr("Generate picking list"));
    m_generate->setEnabled(false);
    connect(m_generate, &QToolButton::clicked, this, &PickingListTab::generate);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_generate);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

void PickingListTab::generate()
{
    // A generator is built for each click and its Outcome is discarded; whatever the generation
    // throws goes to runAtBoundary.
    runAtBoundary([this] { PickingListGenerator(m_module).generate(); });
}

} // namespace torvel
