#pragma once

#include "LookupDialog.h"

namespace torvel {

// Every part, whatever its status or active flag, from the fixed part statement.
class TComponentLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit TComponentLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
