#pragma once

#include "LookupDialog.h"

namespace torvel {

// The standard operation types, maintained in place; the database numbers new rows.
class TOperationTypeLookupForm : public LookupDialog {
    Q_OBJECT
public:
    explicit TOperationTypeLookupForm(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
