#pragma once

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"

#include <QObject>

namespace torvel {

class ProductionDataModule;

// The data module's cursors for work orders and their routing and picking lines.
// Members are named as the screens and the guard table know them.
class WorkOrderData : public QObject {
    Q_OBJECT
public:
    explicit WorkOrderData(ProductionDataModule& module);
    void open();

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
