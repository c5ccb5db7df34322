#pragma once

#include "screens/RecordScreen.h"

namespace torvel {

class ProductionDataModule;

// "Routing and Operation Plan": the routing plans with their type, their
// operation lines and instructions.
class RoutingPlanScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit RoutingPlanScreen(ProductionDataModule& module, QWidget* parent = nullptr);

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
