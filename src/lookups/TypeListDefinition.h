#pragma once

#include "LookupDefinition.h"

namespace torvel {

// The small "type" tables (work order, feedback, BOM, routing plan, operation
// types): an ID the database numbers and one description, maintained in place
// and picked with "Select"; the result is the ID.
LookupDefinition typeListDefinition(const QString& formName, const QString& caption, const QString& table,
                                    const QString& typeColumn);

} // namespace torvel
