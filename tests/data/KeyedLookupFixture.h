#pragma once

#include "data/LookupTables.h"
#include "data/NameCache.h"
#include "data/ProductionDataModule.h"

#include "support/ProductionFixture.h"

#include <QStringList>
#include <memory>

namespace torvel::test {

// The data module on a fresh test database, its lookup tables split into
// held and keyed at `heldRowLimit` rows (0: every table with rows is keyed).
struct KeyedModule {
    explicit KeyedModule(const QStringList& fixtureRows, int heldRowLimit = LookupTables::HeldRowLimit)
    {
        execSql(db.connection(), fixtureRows);
        module = std::make_unique<ProductionDataModule>();
        module->lookups().setHeldRowLimit(heldRowLimit);
        module->loadWith(db.definition(), db.parameters());
    }

    LookupTables& lookups() const { return module->lookups(); }
    NameCache& partNames() const
    {
        NameCache* names = module->lookups().keyedNames(LookupTable::Part);
        if (!names) {
            qFatal("the part table is held, not read by key");
        }
        return *names;
    }

    TestDatabase db;
    std::unique_ptr<ProductionDataModule> module;
};

// Parts P1000000 ... P<1000000 + count - 1> named "Part <number>", in one statement.
inline QString partsStatement(int count)
{
    return QStringLiteral("INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) "
                          "WITH RECURSIVE Numbers(N) AS (SELECT 1000000 UNION ALL SELECT N + 1 FROM Numbers "
                          "WHERE N < %1) SELECT 'P' || N, 'Part ' || N, 'PCS' FROM Numbers")
        .arg(1000000 + count - 1);
}

inline QString partCode(int number) { return QStringLiteral("P%1").arg(number); }
inline QString partName(int number) { return QStringLiteral("Part %1").arg(number); }

} // namespace torvel::test
