#pragma once

#include "dataset/FieldDef.h"

#include <QString>
#include <vector>

namespace torvel {

// The columns of the production tables as the schema defines them: names in
// their proper case, types, sizes, required flags, keys and identities. The
// data module declares its cursors' fields from here, so the schema is the
// one place where a column is described.
namespace SchemaCatalog {
// name: "dbo.ProductionWorkOrder" or "ProductionWorkOrder" (letter case ignored).
// Throws DatabaseError for a table the schema does not have.
const std::vector<FieldDef>& columns(const QString& table);
bool hasTable(const QString& table);
} // namespace SchemaCatalog

} // namespace torvel
