/*
 * Lists, in one constant table, which rights check each guarded dataset runs before insert, edit
 * and delete, and which access area's level decides it. All 21 entries ask for confirmation before
 * a delete except PictureTable, which checks the level without asking. RoutingOperationTable and
 * PictureTable are the only entries that leave insert unchecked, and RoutingOperationTable also
 * leaves edit unchecked.
 */
#include "GuardTable.h"

#include <array>

namespace torvel {

namespace {
using enum AccessArea;
constexpr GuardCheck Guard = GuardCheck::Level;
constexpr GuardCheck Open = GuardCheck::None;
constexpr DeleteCheck Confirm = DeleteCheck::ConfirmThenLevel;

// std::to_array infers the entry count, so adding or removing an entry needs no size to be
// changed. The names are string literals, so their QStringViews stay valid for the whole program.
constexpr std::array table = std::to_array<GuardedDataset>({
    {u"WOTable", WorkOrders, Guard, Guard, Confirm},
    {u"WORoutingPlanTable", WorkOrders, Guard, Guard, Confirm},
    {u"WOPickingTable", WorkOrders, Guard, Guard, Confirm},
    {u"FeedbackTable", WorkshopControl, Guard, Guard, Confirm},
    {u"FeedbackMoveTransactionTable", WorkshopControl, Guard, Guard, Confirm},
    {u"FeedbackDefectTable", WorkshopControl, Guard, Guard, Confirm},
    {u"FeedbackDowntimeTable", WorkshopControl, Guard, Guard, Confirm},
    {u"FBFlexLabelTable", WorkshopControl, Guard, Guard, Confirm},
    {u"FBFlexFieldsTable", WorkshopControl, Guard, Guard, Confirm},
    {u"PartTable", OperationsPlan, Guard, Guard, Confirm},
    {u"ComponentListTable", OperationsPlan, Guard, Guard, Confirm},
    {u"PartOperationsTable", OperationsPlan, Guard, Guard, Confirm},
    {u"RoutingTable", OperationsPlan, Guard, Guard, Confirm},
    // Operation lines of a routing plan are inserted and edited freely;
    // only their delete is checked.
    {u"RoutingOperationTable", OperationsPlan, Open, Open, Confirm},
    {u"StdOperationTable", OperationsPlan, Guard, Guard, Confirm},
    {u"StdOperInstructionTable", OperationsPlan, Guard, Guard, Confirm},
    {u"BOMTable", OperationsPlan, Guard, Guard, Confirm},
    {u"BOMDetailTable", OperationsPlan, Guard, Guard, Confirm},
    {u"EquipmentTable", WorkCenters, Guard, Guard, Confirm},
    // A picture is added by its own before-insert step and removed without
    // a question.
    {u"PictureTable", WorkCenters, Open, Guard, DeleteCheck::Level},
    {u"WorkCenterTable", WorkCenters, Guard, Guard, Confirm},
});
} // namespace

std::span<const GuardedDataset> guardedDatasets()
{
    // The span points into the array, which has static storage, so the span stays valid after the
    // call returns.
    return table;
}

} // namespace torvel
