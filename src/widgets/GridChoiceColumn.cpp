/*
 * Builds a lookup column over a fixed list of choices, each entry made from the same text twice.
 */
#include "GridChoiceColumn.h"

namespace torvel {

GridLookupColumn GridChoiceColumn::of(const QString& field, const QStringList& choices)
{
    GridLookupColumn column;
    column.keyField = field;
    // The drop-down is sized to the list: three choices give three rows.
    column.dropDownRows = static_cast<int>(choices.size());
    // The list is captured by value, so the items stay as they were when the column was made.
    column.items = [choices] {
        QList<GridLookupItem> items;
        items.reserve(choices.size());
        for (const QString& choice : choices) {
            items.append(GridLookupItem{choice, choice});
        }
        return items;
    };
    return column;
}

} // namespace torvel
