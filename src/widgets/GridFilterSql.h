#pragma once

#include "GridColumnFilter.h"

#include "dataset/FieldDef.h"

#include <QVariantMap>
#include <optional>

namespace torvel {

// A column filter as a condition the database evaluates, for a source that
// filters itself. Only text columns are translated: there the grid compares
// the value itself (letter case ignored), as the condition does. Numbers and
// dates are compared as the grid shows them, which the database cannot
// repeat; those filters give nullopt and the grid filters what it holds.
namespace GridFilterSql {
struct Condition {
    QString text;            // names the column as given, parameters as :name
    QVariantMap parameters;  // by name without the colon
};

// column: how the condition names the column ("[StockCode]"); prefix makes
// the parameter names unique among several conditions.
std::optional<Condition> condition(const GridColumnFilter& filter, const QString& column, FieldType type,
                                   const QString& prefix);
} // namespace GridFilterSql

} // namespace torvel
