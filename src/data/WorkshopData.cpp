#include "WorkshopData.h"

#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

WorkshopData::WorkshopData(ProductionDataModule& module) : QObject(&module), m_module(module) {}

void WorkshopData::open() {}

} // namespace torvel
