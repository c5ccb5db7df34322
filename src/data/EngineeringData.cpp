#include "EngineeringData.h"

#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

EngineeringData::EngineeringData(ProductionDataModule& module) : QObject(&module), m_module(module) {}

void EngineeringData::open() {}

} // namespace torvel
