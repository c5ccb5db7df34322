#pragma once

#include "LookupDialog.h"

namespace torvel {

// The routing plan types, maintained in place; the database numbers new rows.
class TRoutingPlanTypeLookupForm : public LookupDialog {
    Q_OBJECT
public:
    explicit TRoutingPlanTypeLookupForm(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
