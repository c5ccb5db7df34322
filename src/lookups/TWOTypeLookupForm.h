#pragma once

#include "LookupDialog.h"

namespace torvel {

// The work order types, maintained in place; the database numbers new rows.
class TWOTypeLookupForm : public LookupDialog {
    Q_OBJECT
public:
    explicit TWOTypeLookupForm(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
