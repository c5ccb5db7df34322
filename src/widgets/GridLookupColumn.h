#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace torvel {

class Field;
class Query;
class TableCursor;

// A grid column that shows a name and edits it by choosing from a drop-down
// list of names; the chosen entry's code is stored in the row's key field.
struct GridLookupItem {
    QVariant code;
    QString name;
};

struct GridLookupColumn {
    QString keyField;                                  // field of the row that receives the code
    std::function<QList<GridLookupItem>()> items;      // read each time the list drops down
    int dropDownRows = 7;
    bool headerVisible = false;
    QString headerCaption;                             // shown when the header is visible

    // The drop-down of a cursor's lookup field: its lookup cursor's names, the
    // code going into the field's key field.
    static GridLookupColumn forLookupField(const Field& field);
    // The rows of an open (held) cursor, in its order.
    static std::function<QList<GridLookupItem>()> fromCursor(TableCursor& cursor, const QString& codeField,
                                                             const QString& nameField);
    // The rows of a query, run afresh each time (it is opened, read and closed).
    static std::function<QList<GridLookupItem>()> fromQuery(Query& query, const QString& codeField,
                                                            const QString& nameField);
};

} // namespace torvel
