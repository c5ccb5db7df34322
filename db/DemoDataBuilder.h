#pragma once

#include "DemoBuilderSupport.h"
#include "DemoBuilderTables.h"
#include "dataset/Connection.h"

#include <functional>
#include <optional>

namespace torvel {

// Fills an empty production schema with the demo factory: reference data
// (units, types, work centers, resource groups, standard operations, routing
// plans, machines with pictures, departments, employees, defect and breakdown
// codes, users and rights), then `scale` blocks of 200 parts, 50 work orders
// and 300 labor feedback records. Every block has the same shape, so the
// counts grow exactly with the scale; the same seed gives the same data.
// The builders of each area write through shared tables; this class keeps
// their order and the transactions.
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

    using PartRef = demo::PartRef;
    using Edge = demo::Edge;
    using RoutingLine = demo::RoutingLine;
    using WorkOrderPlan = demo::WorkOrderPlan;

private:
    class RelaxedDurability;
    void writeCounter();
    void commitIfDue(bool force = false);

    Connection& m_connection;
    int m_scale;
    Progress m_progress;
    std::optional<Transaction> m_transaction;
    qint64 m_rowsAtCommit = 0;
    DemoBuilderTables m_tables;
};

} // namespace torvel
