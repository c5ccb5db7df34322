/*
 * Drives a demo load: a scoped RelaxedDurability lowers the database's commit durability, the plan
 * is built once, then each builder writes through the shared tables in a fixed order while
 * commitIfDue closes and reopens the open transaction. Builders get only the tables and the plan's
 * edges and work orders; the staff builder's operator lists are passed on to the feedback builder.
 * load() must finish with the forced commit, which leaves no transaction open.
 */
#include "DemoDataBuilder.h"

#include "BatchInserter.h"
#include "DemoFeedbackBuilder.h"
#include "DemoMachineBuilder.h"
#include "DemoPartBuilder.h"
#include "DemoPlanBuilder.h"
#include "DemoReferenceBuilder.h"
#include "DemoStaffBuilder.h"
#include "DemoUserBuilder.h"
#include "DemoWorkOrderBuilder.h"

#include <QSqlQuery>
#include <algorithm>

namespace torvel {

namespace {
// A threshold checked only between blocks, so one transaction can hold more rows than this.
constexpr qint64 RowsPerTransaction = 20000;
} // namespace

DemoDataBuilder::DemoDataBuilder(Connection& connection, int scale, Progress progress)
    : m_connection(connection), m_scale(std::max(1, scale)), m_progress(std::move(progress)), m_tables(connection)
{
}

DemoDataBuilder::~DemoDataBuilder() = default;

void DemoDataBuilder::commitIfDue(bool force)
{
    const qint64 written = m_tables.rowsWritten();
    // Example: 45000 rows written against 20100 at the last commit is 24900 new rows, so it
    // commits.
    if (!force && written - m_rowsAtCommit < RowsPerTransaction) {
        return;
    }
    // Buffered rows go to the database before the commit, or they would land in no transaction.
    m_tables.flushAll();
    m_transaction->commit();
    m_transaction.reset();
    m_rowsAtCommit = written;
    // The forced final commit opens no new transaction.
    if (!force) {
        m_transaction.emplace(m_connection);
    }
}

// A demo load that fails is thrown away whole, so it need not wait for every
// commit to reach the disk; the connection's own setting comes back after.
class DemoDataBuilder::RelaxedDurability {
public:
    explicit RelaxedDurability(Connection& connection) : m_connection(connection)
    {
        const bool postgres = connection.dialect().driver() == QLatin1String("QPSQL");
        QSqlQuery query(connection.database());
        const QString read = postgres ? QStringLiteral("SHOW synchronous_commit") : QStringLiteral("PRAGMA dbo.synchronous");
        // If the setting cannot be read, nothing is changed and the destructor restores nothing.
        if (query.exec(read) && query.next()) {
            const QString value = query.value(0).toString();
            // PostgreSQL gets the text value back quoted; the other form gets it as a number.
            m_restore = postgres ? QStringLiteral("SET synchronous_commit TO '%1'").arg(value)
                                 : QStringLiteral("PRAGMA dbo.synchronous = %1").arg(value.toInt());
            query.exec(postgres ? QStringLiteral("SET synchronous_commit TO off") : QStringLiteral("PRAGMA dbo.synchronous = OFF"));
        }
    }
    ~RelaxedDurability()
    {
        if (!m_restore.isEmpty()) {
            QSqlQuery(m_connection.database()).exec(m_restore);
        }
    }

private:
    Connection& m_connection;
    QString m_restore;
};

// The builders run in a fixed order: each draws from its own seeded dice, and
// later rows refer to earlier ones.
void DemoDataBuilder::load()
{
    const RelaxedDurability relaxed(m_connection);
    DemoPlanBuilder plan;
    plan.plan();
    // Progress counts work orders plus feedback, 350 a block; scale 4 gives 1400, reported 350
    // after block 0.
    const int total = m_scale * (WorkOrdersPerBlock + FeedbackPerBlock);
    if (m_progress) {
        m_progress(0, total);
    }
    m_transaction.emplace(m_connection);

    DemoReferenceBuilder(m_tables).write();
    DemoMachineBuilder(m_tables).write();
    DemoStaffBuilder staff(m_tables);
    staff.write();
    DemoUserBuilder(m_tables).write();
    // Reference rows are flushed before the part blocks, which refer to them.
    m_tables.flushAll();

    DemoPartBuilder parts(m_tables, plan.edges());
    for (int block = 0; block < m_scale; ++block) {
        parts.writeBlock(block);
        commitIfDue();
    }
    // Its rows are committed by a later commitIfDue with the work order blocks.
    parts.writeCustomBoms();

    DemoWorkOrderBuilder workOrders(m_tables, plan.edges(), plan.workOrders());
    DemoFeedbackBuilder feedback(m_tables, plan.edges(), plan.workOrders(), staff.operatorsByWorkCenter());
    for (int block = 0; block < m_scale; ++block) {
        workOrders.writeBlock(block);
        feedback.writeBlock(block);
        commitIfDue();
        if (m_progress) {
            m_progress((block + 1) * (WorkOrdersPerBlock + FeedbackPerBlock), total);
        }
    }
    writeCounter();
    commitIfDue(true);
}

void DemoDataBuilder::writeCounter()
{
    // Next free numbers after the last block; scale 4 stores 201 and 1201.
    m_tables.inserter(QStringLiteral("NumberCounter"), {QStringLiteral("ProductionWorkOrderID"), QStringLiteral("ProductionLaborFeedbackID")})
        .add({m_scale * WorkOrdersPerBlock + 1, m_scale * FeedbackPerBlock + 1});
}

} // namespace torvel
