/*
 * Draws the next ProductionWorkOrderID from the production database's counter and writes it into
 * the new row's RecordID.
 */
#include "WorkOrderNumbering.h"

#include "access/RecordCounter.h"
#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"

namespace torvel {

void WorkOrderNumbering::operator()() const
{
    const int number = RecordCounter::draw(m_module.productionDatabase(), CounterColumn::ProductionWorkOrderID);
    m_module.workOrders().WOTable->setValue(u"RecordID", number);
}

} // namespace torvel
