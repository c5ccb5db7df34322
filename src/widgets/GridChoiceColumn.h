#pragma once

#include "GridLookupColumn.h"

#include <QStringList>

namespace torvel {

// A column whose texts are chosen from a fixed list: the drop-down of a
// lookup column whose entries store their own text in the column's field.
struct GridChoiceColumn {
    static GridLookupColumn of(const QString& field, const QStringList& choices);
};

} // namespace torvel
