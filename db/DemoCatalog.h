#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace torvel::DemoCatalog {

// The fixed reference data of the demo factory: what a small machine-building
// shop keeps in its code lists. Parts, work orders and feedback are generated
// from it by DemoDataBuilder.

struct CodeName {
    QString code;
    QString name;
};

struct StandardOperation {
    QString code;
    QString name;
    int typeId;              // 1-based position in operationTypes()
    QString workCenter;
    double setupHours;
    double hoursPerUnit;
    QStringList instructions;
};

struct WorkCenter {
    QString code;
    QString name;
    QString resourceGroup;
    QString explanations;
};

struct Machine {
    QString code;
    QString description;
    QString kind;            // the silhouette drawn on its picture
    QString workCenter;
    QString typeCode;
    QString location;
    QString model;
    int year;
    QString vendor;
    bool active;
};

struct RoutingPlan {
    QString code;
    QString description;
    int typeId;              // 1-based position in routingTypes()
    QString instructions;
    QStringList operations;  // standard operation codes, Order 10, 20, ...
};

struct Position {
    int id;
    QString name;
    QString department;
    int headcount;           // employees holding it
};

struct PartName {
    QString name;
    QString unit;
    QString routing;         // routing plan of parts made in house, else empty
};

// A part family: stock codes PREFIX-nnnnn, one part per name in each block.
struct PartFamily {
    QString prefix;
    int typeId;              // InventoryTypeID
    int bomTypeId;           // 1-based position in bomTypes()
    QString abc;
    double leadTime;         // days
    std::vector<PartName> names;
};

const std::vector<CodeName>& units();
const QStringList& workOrderTypes();
const QStringList& feedbackTypes();
const QStringList& operationTypes();
const QStringList& routingTypes();
const QStringList& bomTypes();
const std::vector<CodeName>& resourceGroups();
const std::vector<WorkCenter>& workCenters();
const std::vector<StandardOperation>& standardOperations();
const std::vector<RoutingPlan>& routingPlans();
const std::vector<CodeName>& equipmentTypes();
const std::vector<CodeName>& locations();
const std::vector<Machine>& machines();
const std::vector<CodeName>& departments();
const std::vector<Position>& positions();
const QStringList& firstNames();
const QStringList& lastNames();
const std::vector<CodeName>& defects();
const std::vector<CodeName>& breakdowns();
const QStringList& flexibleFieldTitles();

// Part families in level order; their names add up to 200 parts a block.
const PartFamily& finishedGoods();
const PartFamily& subassemblies();
const PartFamily& madeComponents();
const PartFamily& boughtComponents();
const PartFamily& rawMaterials();
const PartFamily& hardware();

} // namespace torvel::DemoCatalog
