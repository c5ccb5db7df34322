#pragma once

class QObject;

namespace torvel {

class QueryResultModel;
class ResourceData;

// The machine lists under the resource group and work center screens: a model
// per screen, owned by it, read afresh on every move of the group or center
// from the data module's list query (see MachineListLoader).
namespace MachineLists {
QueryResultModel* ofResourceGroups(ResourceData& data, QObject* owner);
QueryResultModel* ofWorkCenters(ResourceData& data, QObject* owner);
} // namespace MachineLists

} // namespace torvel
