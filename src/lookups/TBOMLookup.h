#pragma once

#include "LookupDialog.h"

namespace torvel {

// The custom bills of material.
class TBOMLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit TBOMLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
