#pragma once

#include "LookupDialog.h"

namespace torvel {

// The routing plans; positions on the caller's code.
class TRoutingPlanLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit TRoutingPlanLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
