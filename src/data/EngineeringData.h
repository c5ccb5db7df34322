#pragma once

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"

#include <QObject>

namespace torvel {

class ProductionDataModule;

// The data module's cursors for parts, component lists, part operations, standard operations, routing plans and custom BOMs.
// Members are named as the screens and the guard table know them.
class EngineeringData : public QObject {
    Q_OBJECT
public:
    explicit EngineeringData(ProductionDataModule& module);
    void open();

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
