/*
 * Declares a TableRowSource over a fixed column list and a vector of rows, where m_next is the
 * index of the row that nextRow hands out next.
 */
#pragma once

#include "TableRowSource.h"

#include <vector>

namespace torvel {

// Rows already in memory.
class ListRowSource : public TableRowSource {
public:
    ListRowSource(QList<ExportColumn> columns, std::vector<QVariantList> rows);

    QList<ExportColumn> columns() const override { return m_columns; }
    bool nextRow(QVariantList& values) override;

private:
    QList<ExportColumn> m_columns;
    std::vector<QVariantList> m_rows;
    std::size_t m_next = 0;
};

} // namespace torvel
