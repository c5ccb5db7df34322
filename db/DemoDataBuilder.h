#pragma once

#include "dataset/Connection.h"

#include <QDateTime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace torvel {

class BatchInserter;

// Fills an empty production schema with the demo factory: reference data
// (units, types, work centers, resource groups, standard operations, routing
// plans, machines with pictures, departments, employees, defect and breakdown
// codes, users and rights), then `scale` blocks of 200 parts, 50 work orders
// and 300 labor feedback records. Every block has the same shape, so the
// counts grow exactly with the scale; the same seed gives the same data.
class DemoDataBuilder {
public:
    using Progress = std::function<void(int done, int total)>;

    DemoDataBuilder(Connection& connection, int scale, Progress progress = {});
    ~DemoDataBuilder();

    // Throws DatabaseError; rows of the transaction in progress are rolled back.
    void load();

    static constexpr int PartsPerBlock = 200;
    static constexpr int WorkOrdersPerBlock = 50;
    static constexpr int FeedbackPerBlock = 300;

    // A part of a block: its family (in DemoCatalog level order) and number.
    struct PartRef {
        int family = 0;
        int index = 0;
        bool operator==(const PartRef&) const = default;
    };
    struct Edge {
        PartRef parent;
        PartRef child;
        double quantity = 0;
    };
    struct RoutingLine {
        int order = 0;
        QString operation;
        QString workCenter;
        QString machine;
        qint64 startSecond = 0;   // from the block's base date-time
        qint64 endSecond = 0;
        double yield = 0;
        QString note;
    };
    struct WorkOrderPlan {
        PartRef product;
        int routingPlan = 0;
        int typeId = 1;
        double quantity = 0;
        int scheduledDay = 0;
        QString priority;
        QString status;
        std::optional<int> salesOrder;
        QString instructions;
        std::vector<RoutingLine> routing;
    };

private:
    class RelaxedDurability;
    void writeReferenceData();
    void writeUsers();
    void writeMachines();
    void writeEmployees();
    void writePartsBlock(int block);
    void writeTransactionsBlock(int block);
    void writeCustomBoms();
    void writeCounter();
    void commitIfDue(bool force = false);

    void planBlockShape();
    void planWorkOrders();
    QString stockCode(const PartRef& part, int block) const;
    QString partName(const PartRef& part, int block) const;
    QString unitOf(const PartRef& part) const;
    QDateTime blockBase(int block) const;
    BatchInserter& inserter(const QString& table, const QStringList& columns);
    void flushAll();

    Connection& m_connection;
    int m_scale;
    Progress m_progress;
    std::optional<Transaction> m_transaction;
    qint64 m_rowsAtCommit = 0;
    std::map<QString, std::unique_ptr<BatchInserter>> m_inserters;

    std::vector<Edge> m_edges;                  // the standard BOM of one block
    std::vector<WorkOrderPlan> m_workOrders;    // the work orders of one block
    std::map<QString, QStringList> m_operatorsByWorkCenter;
};

} // namespace torvel
