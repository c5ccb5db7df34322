/*
 * Builds the machine grid over a query result model, first replacing the model's column list with
 * the given fields and captions in their given order.
 */
#include "MachineListGrid.h"

#include "widgets/DataGrid.h"
#include "widgets/QueryResultModel.h"

namespace torvel {

DataGrid* createMachineListGrid(QWidget* parent, const QString& objectName, QueryResultModel& machines,
                                const QList<QPair<QString, QString>>& columns)
{
    QList<GridSourceModel::Column> shown;
    for (const auto& [field, caption] : columns) {
        // Only field and caption are set; the other two column members stay default.
        shown.append({field, caption, {}, {}});
    }
    machines.setColumns(shown);
    auto* grid = new DataGrid(parent);
    grid->setObjectName(objectName);
    grid->setModel(&machines);
    grid->setGroupByBoxVisible(false);
    return grid;
}

} // namespace torvel
