#include "AccessData.h"

#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

AccessData::AccessData(ProductionDataModule& module) : QObject(&module), m_module(module) {}

void AccessData::open() {}

} // namespace torvel
