#include "AccessData.h"

#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

AccessData::AccessData(ProductionDataModule& module) : QObject(&module), m_module(module)
{
    Connection& connection = module.productionDatabase();

    AuthorityTable = makeTableCursor(connection, QStringLiteral("dbo.User"), this);
    module.registerCursor(QStringLiteral("AuthorityTable"), AuthorityTable);
    AuthorityDS = new DataSource(*AuthorityTable, this);
    module.registerSource(QStringLiteral("AuthorityDS"), AuthorityDS);

    PCAuthorityDetailTable = makeTableCursor(connection, QStringLiteral("dbo.ProductionAuthority"), this);
    PCAuthorityDetailTable->setMaster(*AuthorityTable, {QStringLiteral("UserName")}, {QStringLiteral("UserName")});
    PCAuthorityDetailTable->setOrder({QStringLiteral("UserName")});
    module.registerCursor(QStringLiteral("PCAuthorityDetailTable"), PCAuthorityDetailTable);
    PCAuthorityDetailDS = new DataSource(*PCAuthorityDetailTable, this);
    module.registerSource(QStringLiteral("PCAuthorityDetailDS"), PCAuthorityDetailDS);
}

void AccessData::open()
{
    AuthorityTable->open();
    PCAuthorityDetailTable->open();
}

} // namespace torvel
