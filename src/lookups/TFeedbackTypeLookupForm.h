#pragma once

#include "LookupDialog.h"

namespace torvel {

// The labor feedback types, maintained in place; the database numbers new rows.
class TFeedbackTypeLookupForm : public LookupDialog {
    Q_OBJECT
public:
    explicit TFeedbackTypeLookupForm(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
