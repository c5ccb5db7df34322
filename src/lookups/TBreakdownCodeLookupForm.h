#pragma once

#include "LookupDialog.h"

namespace torvel {

// The downtime reasons, maintained in place: new codes on the new-row line, names changed in the grid.
class TBreakdownCodeLookupForm : public LookupDialog {
    Q_OBJECT
public:
    explicit TBreakdownCodeLookupForm(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
