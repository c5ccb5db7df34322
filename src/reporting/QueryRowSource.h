#pragma once

#include "TableRowSource.h"

namespace torvel {

class Query;

// The rows of a statement, read from the server as they are written (the
// query streams; nothing else may run on its connection meanwhile). Values
// are typed by the columns' types, so dates stored as text come as dates.
class QueryRowSource : public TableRowSource {
public:
    // query: lines and parameters set; opened on the first row.
    QueryRowSource(Query& query, QList<ExportColumn> columns);
    ~QueryRowSource() override;

    QList<ExportColumn> columns() const override { return m_columns; }
    bool nextRow(QVariantList& values) override;

private:
    Query& m_query;
    QList<ExportColumn> m_columns;
    QList<int> m_indexes;   // result column of each column (-1: not in the result)
    bool m_opened = false;
};

} // namespace torvel
