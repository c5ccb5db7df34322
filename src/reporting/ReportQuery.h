#pragma once

#include "ReportDataSet.h"

#include <QString>
#include <QStringList>

namespace torvel {

class Connection;

// A statement that feeds one report dataset: its lines with one integer
// parameter :ID, and the dataset name the layouts use.
struct ReportQuery {
    QString name;      // the query's own name, for messages
    QString dataset;
    QStringList lines;

    // Runs the statement with ID bound and reads every row. Throws DatabaseError.
    ReportDataSet read(Connection& connection, int id) const;
};

} // namespace torvel
