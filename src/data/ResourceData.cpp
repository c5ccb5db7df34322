#include "ResourceData.h"

#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

ResourceData::ResourceData(ProductionDataModule& module) : QObject(&module), m_module(module) {}

void ResourceData::open() {}

} // namespace torvel
