#pragma once

#include "LookupDialog.h"

namespace torvel {

// The capacity resource groups by description; positions on the caller's code.
class TResourceGroupLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit TResourceGroupLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
