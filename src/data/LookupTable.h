#pragma once

namespace torvel {

// The lookup tables of the data module. Each cursor keeps the name in its
// comment as its objectName, which the language files know it by.
enum class LookupTable {
    Part,            // PartLookupTable: dbo.Inventory
    Unit,            // UnitLookupTable: dbo.InventoryUnitOfMeasurement
    WorkOrderType,   // WOTypeLookupTable: dbo.ProductionWorkOrderType
    RoutingPlan,     // RoutingPlanLookupTable: dbo.ProductionRoutingPlan
    Bom,             // BOMLooTable: dbo.ProductionBOM
    Department,      // DepartmentLookupTable: dbo.Department
    Operation,       // OperationLookupTable: dbo.ProductionStandardOperation
    WorkCenter,      // WorkCenterLookupTable: dbo.ProductionWorkCenter
    Equipment,       // EquipmentLookupTable: dbo.Equipment
    Employee,        // EmployeeLookupTable: dbo.Employee
    FeedbackType,    // FeedbackTypeLookupTable: dbo.ProductionLaborFeedbackType
    Defect,          // DefectLooTable: dbo.InspectionDefect
    Breakdown,       // BreakDownLooupTable: dbo.ProductionBreakdown
    RoutingType,     // RoutingTypeLooTable: dbo.ProductionRoutingType
    OperationType,   // OperationTypeLookupTable: dbo.ProductionOperationType
    BomType,         // BOMTypeLookupTable: dbo.ProductionBOMType
    ResourceGroup,   // ResourceGroupLooTable: dbo.ProductionCapacityResourceGroup
};

inline constexpr int LookupTableCount = static_cast<int>(LookupTable::ResourceGroup) + 1;

} // namespace torvel
