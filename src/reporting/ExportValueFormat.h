#pragma once

#include "dataset/FieldDef.h"

#include <QString>
#include <QVariant>

namespace torvel {

// Values as the exported files write them, the same on every workstation
// whatever its regional settings: dates month/day/four-digit year (with the
// time when there is one), "." before decimals and "," between thousands,
// whole numbers without separators (they are mostly keys), "True"/"False".
namespace ExportValueFormat {
QString text(const QVariant& value, FieldType type);
QString dateText(const QDateTime& value);
QString decimalText(double value);
// A value read as the type says (a date-time may arrive as text).
QVariant typed(const QVariant& value, FieldType type);
} // namespace ExportValueFormat

} // namespace torvel
