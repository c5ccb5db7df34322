#pragma once

#include "screens/DetailLinesPage.h"

namespace torvel {

class ProductionDataModule;

// Tab "Routing Plan": the editable grid of the current work order's routing
// lines, sorted on "#", with drop-down name columns, and the add-line and
// delete-line buttons at its right.
class RoutingLinesTab : public DetailLinesPage {
    Q_OBJECT
public:
    RoutingLinesTab(ProductionDataModule& module, QWidget* parent = nullptr);

    QToolButton* deleteButton() const { return removeButton(); }
};

} // namespace torvel
