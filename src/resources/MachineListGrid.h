#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace torvel {

class DataGrid;
class QueryResultModel;

// The read-only grid of the machines under a resource group or work center.
// columns: field and caption, in order.
DataGrid* createMachineListGrid(QWidget* parent, const QString& objectName, QueryResultModel& machines,
                                const QList<QPair<QString, QString>>& columns);

} // namespace torvel
