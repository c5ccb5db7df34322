#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace torvel {

// The dependent rows a master record takes with it when it is deleted: DELETE
// statements, each given as its text lines, in the order they run. Every
// statement names the master's key by one placeholder, bound to the value of
// keyField of the record being deleted.
struct CascadeDefinition {
    QString keyField;
    QString placeholder;
    QList<QStringList> statements;
};

} // namespace torvel
