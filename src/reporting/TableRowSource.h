#pragma once

#include "dataset/FieldDef.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace torvel {

struct ExportColumn {
    QString name;      // the field's name (XML elements, SQL columns)
    QString caption;   // the heading people read
    FieldType type = FieldType::String;
};

// Rows handed to an exporter one at a time, so a table of any size is
// written without being held in memory.
class TableRowSource {
public:
    virtual ~TableRowSource() = default;
    virtual QList<ExportColumn> columns() const = 0;
    // The next row's values in column order; false after the last row.
    // May throw DatabaseError.
    virtual bool nextRow(QVariantList& values) = 0;
};

} // namespace torvel
