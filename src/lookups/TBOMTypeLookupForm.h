#pragma once

#include "LookupDialog.h"

namespace torvel {

// The bill of material types, maintained in place; the database numbers new rows.
class TBOMTypeLookupForm : public LookupDialog {
    Q_OBJECT
public:
    explicit TBOMTypeLookupForm(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
