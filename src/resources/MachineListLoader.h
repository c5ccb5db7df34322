#pragma once

#include <QPointer>
#include <QString>

namespace torvel {

class Query;
class QueryResultModel;
class TableCursor;

// Keeps the machine list under a resource group or work center: every time
// the owner's current row changes, the list query is rebuilt for that row's
// code and read into the grid's model. The list is a convenience view, so a
// failing query leaves it empty without a message. The model belongs to a
// screen; once the screen is gone its list is no longer read.
class MachineListLoader {
public:
    // equipmentColumn: the column of dbo.Equipment that names the owner's code.
    MachineListLoader(TableCursor& owner, QString codeField, Query& query, QueryResultModel& model,
                      QString equipmentColumn);

    void reload() const;
    void operator()() const { reload(); }
    // Reloads on every move of the owner (and on a new row or a cancel), and
    // once now when it is open.
    static void bind(TableCursor& owner, const QString& codeField, Query& query, QueryResultModel& model,
                     const QString& equipmentColumn);

private:
    TableCursor& m_owner;
    QString m_codeField;
    Query& m_query;
    QPointer<QueryResultModel> m_model;
    QString m_equipmentColumn;
};

} // namespace torvel
