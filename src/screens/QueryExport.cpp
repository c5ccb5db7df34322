/*
 * Runs a query screen's export. Once the dialog is accepted, it sets up a TableExporter with the
 * screen's title, dataset name and page orientation, then writes rows to the chosen file.
 */
#include "QueryExport.h"

#include "QueryScreen.h"

#include "dataset/Query.h"
#include "reporting/ExportDialog.h"
#include "reporting/ExportRun.h"
#include "reporting/ListRowSource.h"
#include "reporting/QueryRowSource.h"
#include "widgets/Prompter.h"
#include "widgets/QueryResultModel.h"

namespace torvel::QueryExport {

namespace {
QList<ExportColumn> shownColumns(const QueryScreen& screen)
{
    QList<ExportColumn> columns;
    const QueryResultModel& result = *screen.result();
    for (int i = 0; i < result.columnCount(); ++i) {
        // Every result column is exported in grid order. Its type comes from the definition, or is
        // String when the definition has no such column.
        const QueryColumn* column = screen.definition().column(result.fieldName(i));
        columns << ExportColumn{result.fieldName(i), result.caption(i), column ? column->type : FieldType::String};
    }
    return columns;
}
} // namespace

void run(QueryScreen& screen, Connection& connection, const std::optional<QueryStatement>& statement)
{
    ExportDialog dialog(screen.title(), &screen);
    if (Prompter::current().exec(dialog) != QDialog::Accepted) {
        return;
    }
    TableExporter exporter(dialog.format());
    exporter.setTitle(screen.title());
    exporter.setTableName(screen.definition().datasetName);
    exporter.setOrientation(screen.definition().orientation);
    const QList<ExportColumn> columns = shownColumns(screen);
    // Without a statement, the export gets the column captions and an empty row list.
    if (!statement) {
        ListRowSource nothing(columns, {});
        ExportRun::run(&screen, exporter, dialog.filePath(), nothing, dialog.opensWhenDone());
        return;
    }
    // A new Query on the connection runs the statement again, apart from the grid's paged result.
    Query query(connection);
    statement->applyTo(query);
    QueryRowSource rows(query, columns);
    ExportRun::run(&screen, exporter, dialog.filePath(), rows, dialog.opensWhenDone());
}

} // namespace torvel::QueryExport
