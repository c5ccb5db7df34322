#pragma once

#include "dataset/TableCursor.h"

#include <QHash>
#include <QObject>

namespace torvel {

// The read-only cursors the lookup fields read names from. The data module
// opens them at start and keeps them open; each holds its whole table.
class LookupTables : public QObject {
    Q_OBJECT
public:
    LookupTables(Connection& connection, QObject* parent = nullptr);

    void open();
    // By the data module's name, e.g. "PartLookupTable"; throws when unknown.
    TableCursor& operator[](QStringView name) const;
    const QHash<QString, TableCursor*>& all() const { return m_cursors; }

private:
    QHash<QString, TableCursor*> m_cursors;
    QList<TableCursor*> m_openOrder;
};

} // namespace torvel
