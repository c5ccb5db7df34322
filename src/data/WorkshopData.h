#pragma once

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"

#include <QObject>

namespace torvel {

class ProductionDataModule;

// The data module's cursors for labor feedback records, their details and flexible fields.
// Members are named as the screens and the guard table know them.
class WorkshopData : public QObject {
    Q_OBJECT
public:
    explicit WorkshopData(ProductionDataModule& module);
    void open();

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
