#include "GridLookupColumn.h"

#include "dataset/Query.h"
#include "dataset/TableCursor.h"

namespace torvel {

GridLookupColumn GridLookupColumn::forLookupField(const Field& field)
{
    GridLookupColumn column;
    column.keyField = field.keyField();
    if (field.lookupCursor()) {
        column.items = fromCursor(*field.lookupCursor(), field.lookupKey(), field.resultField());
    }
    return column;
}

std::function<QList<GridLookupItem>()> GridLookupColumn::fromCursor(TableCursor& cursor, const QString& codeField,
                                                                    const QString& nameField)
{
    return [&cursor, codeField, nameField] {
        QList<GridLookupItem> items;
        if (!cursor.isActive()) {
            return items;
        }
        const int count = cursor.rowCount();
        items.reserve(count);
        for (int row = 0; row < count; ++row) {
            items.append(GridLookupItem{cursor.valueAt(row, codeField), cursor.valueAt(row, nameField).toString()});
        }
        return items;
    };
}

std::function<QList<GridLookupItem>()> GridLookupColumn::fromQuery(Query& query, const QString& codeField,
                                                                   const QString& nameField)
{
    return [&query, codeField, nameField] {
        QList<GridLookupItem> items;
        query.close();
        query.open();
        while (query.next()) {
            items.append(GridLookupItem{query.value(codeField), query.value(nameField).toString()});
        }
        query.close();
        return items;
    };
}

} // namespace torvel
