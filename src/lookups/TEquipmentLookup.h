#pragma once

#include "LookupDialog.h"

namespace torvel {

// The machines; positions on the caller's machine code.
class TEquipmentLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit TEquipmentLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
