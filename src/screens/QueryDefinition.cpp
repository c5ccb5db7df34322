/*
 * Finds a column by field name in any letter case; the first match wins, and the result is null
 * when none matches.
 */
#include "QueryDefinition.h"

namespace torvel {

const QueryColumn* QueryDefinition::column(QStringView field) const
{
    for (const QueryColumn& entry : columns) {
        if (entry.field.compare(field, Qt::CaseInsensitive) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace torvel
