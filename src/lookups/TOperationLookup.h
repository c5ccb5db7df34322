#pragma once

#include "LookupDialog.h"

namespace torvel {

// The standard operations by name; positions on the caller's code.
class TOperationLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit TOperationLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
