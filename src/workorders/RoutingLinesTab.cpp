#include "RoutingLinesTab.h"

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

namespace {
QToolButton* imageButton(QWidget* parent, const QString& name, QStyle::StandardPixmap pixmap, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(pixmap));
    button->setToolTip(tip);
    button->setEnabled(false);
    return button;
}
} // namespace

RoutingLinesTab::RoutingLinesTab(ProductionDataModule& module, QWidget* parent)
    : QWidget(parent), m_module(module)
{
    setObjectName(QStringLiteral("RoutingPlanTab"));
    TableCursor& lines = *module.workOrders().WORoutingPlanTable;
    LookupTables& lookups = module.lookups();

    m_model = new DatasetModel(lines, this);
    m_model->setColumns({
        {QStringLiteral("OrderNo"), QStringLiteral("#"), {}, Qt::AlignCenter},
        {QStringLiteral("OperationCode"), QStringLiteral("Code"), {}, {}},
        {QStringLiteral("OperationName"), QStringLiteral("Operation Name"), QStringLiteral("OperationCode"), {}},
        {QStringLiteral("Quantity"), QStringLiteral("Quantity"), {}, {}},
        {QStringLiteral("ScheduledStart"), QStringLiteral("Scheduled Start"), {}, {}},
        {QStringLiteral("ScheduledEnd"), QStringLiteral("Scheduled End"), {}, {}},
        {QStringLiteral("MachineCode"), QStringLiteral("Res.Code"), {}, {}},
        {QStringLiteral("MachineName"), QStringLiteral("Resource Description"), QStringLiteral("MachineCode"), {}},
        {QStringLiteral("WorkCenterName"), QStringLiteral("Work Center"), QStringLiteral("WorkCenterCode"), {}},
    });

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("RoutingGrid"));
    m_grid->setModel(m_model);
    m_grid->setEditingEnabled(true);
    m_grid->setDeletingEnabled(true);
    m_grid->setFilteringEnabled(false);
    m_grid->setGroupingEnabled(false);
    m_grid->setGroupByBoxVisible(false);
    m_grid->setLookupColumn(m_grid->columnOf(u"OperationName"),
                            {QStringLiteral("OperationCode"),
                             GridLookupColumn::fromCursor(lookups[LookupTable::Operation],
                                                          QStringLiteral("StandardOperationCode"),
                                                          QStringLiteral("StandardOperationName"))});
    m_grid->setLookupColumn(m_grid->columnOf(u"MachineName"),
                            {QStringLiteral("MachineCode"),
                             GridLookupColumn::fromCursor(lookups[LookupTable::Equipment],
                                                          QStringLiteral("EquipmentCode"), QStringLiteral("Description"))});
    m_grid->setLookupColumn(m_grid->columnOf(u"WorkCenterName"),
                            {QStringLiteral("WorkCenterCode"),
                             GridLookupColumn::fromCursor(lookups[LookupTable::WorkCenter],
                                                          QStringLiteral("WorkCenterCode"),
                                                          QStringLiteral("WorkCenterName"))});
    m_grid->sortByColumn(m_grid->columnOf(u"OrderNo"), Qt::AscendingOrder);

    m_add = imageButton(this, QStringLiteral("AddRoutingLineBtn"), QStyle::SP_FileDialogNewFolder, tr("Add line"));
    m_delete = imageButton(this, QStringLiteral("DeleteRoutingLineBtn"), QStyle::SP_TrashIcon, tr("Delete line"));
    connect(m_add, &QToolButton::clicked, this, &RoutingLinesTab::addLine);
    connect(m_delete, &QToolButton::clicked, this, &RoutingLinesTab::deleteLine);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

void RoutingLinesTab::addLine()
{
    // WorkOrderID comes from the detail link.
    runAtBoundary([this] { m_module.workOrders().WORoutingPlanTable->insert(); });
    m_grid->setFocus();
}

void RoutingLinesTab::deleteLine()
{
    runAtBoundary([this] {
        TableCursor& lines = *m_module.workOrders().WORoutingPlanTable;
        if (!lines.isEmpty() || lines.isEditing()) {
            lines.remove();
        }
    });
}

} // namespace torvel
