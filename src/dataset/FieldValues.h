#pragma once

#include "FieldDef.h"

#include <QVariant>

namespace torvel {

class SqlDialect;

// Turns values into what a field holds, so every cursor stores one type per
// field whatever the driver or an editor handed over.
namespace FieldValues {
// Converts to the field's type. Empty text is null (an empty code counts as
// missing); text longer than the field's size is cut. Throws DatabaseError
// for a value that is not of the field's type.
QVariant normalize(const QVariant& value, const FieldDef& def);
// A value read from the database, typed for the field.
QVariant fromDatabase(const SqlDialect& dialect, const QVariant& raw, const FieldDef& def);
// Null-aware equality of two normalized values.
bool same(const QVariant& a, const QVariant& b);
} // namespace FieldValues

} // namespace torvel
