#pragma once

#include "screens/FieldsGroup.h"

namespace torvel {

class ProductionDataModule;

// The group "Feedback": the fields of the current feedback record, its
// display lookups and the eight "?" buttons beside them.
class FeedbackFieldsGroup : public FieldsGroup {
    Q_OBJECT
public:
    FeedbackFieldsGroup(ProductionDataModule& module, QWidget* parent = nullptr);
};

} // namespace torvel
