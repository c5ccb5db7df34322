#pragma once

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"

#include <QObject>

namespace torvel {

class ProductionDataModule;

// The data module's cursors for equipment and pictures, resource groups, work centers and departments.
// Members are named as the screens and the guard table know them.
class ResourceData : public QObject {
    Q_OBJECT
public:
    explicit ResourceData(ProductionDataModule& module);
    void open();

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
