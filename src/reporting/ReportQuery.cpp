/*
 * Runs the statement with its single :ID parameter bound, reads the column names and every row,
 * closes the query and hands all of it to a new ReportDataSet.
 */
#include "ReportQuery.h"

#include "dataset/Query.h"

namespace torvel {

ReportDataSet ReportQuery::read(Connection& connection, int id) const
{
    Query query(connection);
    query.setLines(lines);
    query.bind(QStringLiteral("ID"), id);
    query.open();
    const QStringList columns = query.columnNames();
    std::vector<QVariantList> rows = query.fetchAll();
    query.close();
    return ReportDataSet(dataset, columns, std::move(rows));
}

} // namespace torvel
