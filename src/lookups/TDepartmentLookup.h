/*
 * Declares the department lookup dialog, whose settings come from the static describe().
 */
#pragma once

#include "LookupDialog.h"

namespace torvel {

// The departments.
class TDepartmentLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit TDepartmentLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
