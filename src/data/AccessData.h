#pragma once

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"

#include <QObject>

namespace torvel {

class ProductionDataModule;

// The data module's users and their rights rows. Neither has a record guard:
// only the administrator reaches them.
class AccessData : public QObject {
    Q_OBJECT
public:
    explicit AccessData(ProductionDataModule& module);
    void open();

    TableCursor* AuthorityTable = nullptr;           // dbo.User
    DataSource* AuthorityDS = nullptr;
    TableCursor* PCAuthorityDetailTable = nullptr;   // dbo.ProductionAuthority of the current user
    DataSource* PCAuthorityDetailDS = nullptr;

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
