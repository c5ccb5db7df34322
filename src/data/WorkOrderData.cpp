#include "WorkOrderData.h"

#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

WorkOrderData::WorkOrderData(ProductionDataModule& module) : QObject(&module), m_module(module) {}

void WorkOrderData::open() {}

} // namespace torvel
