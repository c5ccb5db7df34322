#pragma once

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"

#include <QObject>

namespace torvel {

class ProductionDataModule;

// The data module's cursors for the users and rights (AuthorityTable, PCAuthorityDetailTable, AuthorityDS) and the counter.
// Members are named as the screens and the guard table know them.
class AccessData : public QObject {
    Q_OBJECT
public:
    explicit AccessData(ProductionDataModule& module);
    void open();

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
