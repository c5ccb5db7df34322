/*
 * Creates the machine list models of the resource group and work center screens, each parented to
 * the given owner and bound through MachineListLoader to its table cursor and list query.
 */
#include "MachineLists.h"

#include "MachineListLoader.h"

#include "data/ResourceData.h"
#include "widgets/QueryResultModel.h"

namespace torvel::MachineLists {

namespace {
QueryResultModel* followingList(const QString& name, TableCursor& owner, const QString& codeField, Query& query,
                                QObject* parent)
{
    auto* machines = new QueryResultModel(parent);
    machines->setObjectName(name);
    // The code field is also passed as the dbo.Equipment column, so the owner's field and the
    // Equipment column must share one name, as ResourceGroupCode and WorkCenterCode do.
    MachineListLoader::bind(owner, codeField, query, *machines, codeField);
    return machines;
}
} // namespace

QueryResultModel* ofResourceGroups(ResourceData& data, QObject* owner)
{
    return followingList(QStringLiteral("ResourceListQueryDS"), *data.CapacityResourceGroupsTable,
                         QStringLiteral("ResourceGroupCode"), *data.ResourceListQuery, owner);
}

QueryResultModel* ofWorkCenters(ResourceData& data, QObject* owner)
{
    return followingList(QStringLiteral("WCMachineListQueryDS"), *data.WorkCenterTable,
                         QStringLiteral("WorkCenterCode"), *data.WCMachineListQuery, owner);
}

} // namespace torvel::MachineLists
