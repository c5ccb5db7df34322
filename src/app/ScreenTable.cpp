/*
 * Describes the main window as two static tables: the panels in tab order and, for each panel, the
 * screens that become its tabs. Each screen row carries a factory that builds the screen's widget
 * on demand from the production data module and a parent widget. Record screens are built by their
 * own classes, and query screens by the single QueryScreen class given a definition function.
 * mainPanels and mainScreens hand out read-only spans over the tables, which are built on first
 * use.
 */
#include "ScreenTable.h"

#include "access/UsersScreen.h"
#include "engineering/CustomBomScreen.h"
#include "engineering/PartBomScreen.h"
#include "engineering/RoutingPlanScreen.h"
#include "engineering/StandardOperationScreen.h"
#include "resources/DepartmentScreen.h"
#include "resources/EquipmentScreen.h"
#include "resources/ResourceGroupScreen.h"
#include "resources/WorkCenterScreen.h"
#include "screens/QueryScreen.h"
#include "workorders/WorkOrderQueries.h"
#include "workorders/WorkOrderScreen.h"
#include "workshop/FeedbackQueries.h"
#include "workshop/LaborFeedbackScreen.h"

#include <QVector>

namespace torvel {

namespace {
// Factory for a screen class that is constructed from the module and the parent; the lambda
// captures nothing, so a row needs only the class.
template <typename Screen>
ScreenFactory screen()
{
    // The widget is created with the given parent; when that parent is not null, Qt deletes the
    // widget along with it.
    return [](ProductionDataModule& module, QWidget* parent) -> QWidget* { return new Screen(module, parent); };
}

// A query screen configured by its definition.
ScreenFactory queryScreen(const QueryDefinition& (*definition)())
{
    // The definition function is called each time a screen is built, not when the table is built,
    // so a definition is only fetched when its screen is created.
    return [definition](ProductionDataModule& module, QWidget* parent) -> QWidget* {
        return new QueryScreen(module, definition(), parent);
    };
}

// Built on the first call and kept until the program exits. The rows follow the Panel enum's
// order, and Calendar and Tasks have an empty pages name because they have no tab widget of their
// own.
const QVector<PanelEntry>& panels()
{
    static const QVector<PanelEntry> table{
        {Panel::WorkOrders, QStringLiteral("Work Orders"), QStringLiteral("WorkOrdersPanel"),
         QStringLiteral("WorkOrdersPageControl")},
        {Panel::WorkshopControl, QStringLiteral("Workshop Control"), QStringLiteral("WorkshopControlPanel"),
         QStringLiteral("WorkshopControlPageControl")},
        {Panel::OperationsPlan, QStringLiteral("Operations Plan"), QStringLiteral("OperationsPlanPanel"),
         QStringLiteral("OperationsPlanPageControl")},
        {Panel::WorkCenters, QStringLiteral("Work Centers"), QStringLiteral("WorkCentersPanel"),
         QStringLiteral("WorkCentersPageControl")},
        {Panel::Calendar, QStringLiteral("Calendar"), QStringLiteral("CalendarPanel"), {}},
        {Panel::Tasks, QStringLiteral("Tasks"), QStringLiteral("TasksPanel"), {}},
        {Panel::Descriptions, QStringLiteral("Descriptions"), QStringLiteral("DescriptionsPanel"),
         QStringLiteral("DescriptionsPageControl")},
    };
    return table;
}

// =====================================================================
// THE SCREENS OF THE MAIN WINDOW.
// The query screens are one class configured by their subsystem's definitions.
// =====================================================================
const QVector<ScreenEntry>& screens()
{
    // The rows are grouped by panel in the panels' order; Calendar and Tasks have no screens.
    static const QVector<ScreenEntry> table{
        {Panel::WorkOrders, QStringLiteral("Work Orders"), QStringLiteral("WorkOrderScreen"), screen<WorkOrderScreen>()},
        {Panel::WorkOrders, QStringLiteral("Work Order Query"), QStringLiteral("WorkOrderQueryScreen"),
         queryScreen(&WorkOrderQueries::workOrderQuery)},
        {Panel::WorkOrders, QStringLiteral("Parts Query"), QStringLiteral("PartsQueryScreen"), queryScreen(&WorkOrderQueries::partsQuery)},
        {Panel::WorkOrders, QStringLiteral("Operations Query"), QStringLiteral("OperationsQueryScreen"),
         queryScreen(&WorkOrderQueries::operationsQuery)},

        {Panel::WorkshopControl, QStringLiteral("Labor Feedback"), QStringLiteral("LaborFeedbackScreen"), screen<LaborFeedbackScreen>()},
        {Panel::WorkshopControl, QStringLiteral("Operation Query"), QStringLiteral("OperationQueryScreen"),
         queryScreen(&FeedbackQueries::operationQuery)},
        {Panel::WorkshopControl, QStringLiteral("Move Query"), QStringLiteral("MoveQueryScreen"), queryScreen(&FeedbackQueries::moveQuery)},
        {Panel::WorkshopControl, QStringLiteral("Rework/Reject Query"), QStringLiteral("ReworkRejectQueryScreen"),
         queryScreen(&FeedbackQueries::reworkRejectQuery)},
        {Panel::WorkshopControl, QStringLiteral("Downtime Query"), QStringLiteral("DowntimeQueryScreen"),
         queryScreen(&FeedbackQueries::downtimeQuery)},

        {Panel::OperationsPlan, QStringLiteral("Routing and Operation Plan"), QStringLiteral("RoutingPlanScreen"),
         screen<RoutingPlanScreen>()},
        {Panel::OperationsPlan, QStringLiteral("Standard Bill Of Material Structure"), QStringLiteral("PartBomScreen"),
         screen<PartBomScreen>()},
        {Panel::OperationsPlan, QStringLiteral("Custom BOM Archives"), QStringLiteral("CustomBomScreen"), screen<CustomBomScreen>()},
        {Panel::OperationsPlan, QStringLiteral("Standard Operations"), QStringLiteral("StandardOperationScreen"),
         screen<StandardOperationScreen>()},

        {Panel::WorkCenters, QStringLiteral("Equipments"), QStringLiteral("EquipmentScreen"), screen<EquipmentScreen>()},
        {Panel::WorkCenters, QStringLiteral("Resource Groups"), QStringLiteral("ResourceGroupScreen"), screen<ResourceGroupScreen>()},
        {Panel::WorkCenters, QStringLiteral("Work Centers"), QStringLiteral("WorkCenterScreen"), screen<WorkCenterScreen>()},

        {Panel::Descriptions, QStringLiteral("Departments"), QStringLiteral("DepartmentScreen"), screen<DepartmentScreen>()},
        {Panel::Descriptions, QStringLiteral("Users"), QStringLiteral("UsersScreen"), screen<UsersScreen>()},
    };
    return table;
}
} // namespace

std::span<const PanelEntry> mainPanels()
{
    // The span points into the function-local static vector, so it stays valid for the rest of the
    // program. The cast turns Qt's signed size into the size_t that span takes.
    return {panels().constData(), size_t(panels().size())};
}

std::span<const ScreenEntry> mainScreens()
{
    return {screens().constData(), size_t(screens().size())};
}

} // namespace torvel
