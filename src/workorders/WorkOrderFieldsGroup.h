#pragma once

#include "screens/FieldsGroup.h"

namespace torvel {

class ProductionDataModule;

// The group "Work Order": the fields of the current work order, its display
// lookups, the two value lists and the seven "?" buttons beside them.
class WorkOrderFieldsGroup : public FieldsGroup {
    Q_OBJECT
public:
    WorkOrderFieldsGroup(ProductionDataModule& module, QWidget* parent = nullptr);

signals:
    // A routing plan was chosen (its code is in the record): the lines may be generated.
    void routingPlanChosen();
};

} // namespace torvel
