/*
 * Helpers shared by the demo builders. They map a family number to its catalog list, turn values
 * into column values, and find catalog entries by code. They also make the codes, names and base
 * times of parts in later blocks.
 */
#include "DemoBuilderSupport.h"

#include <cmath>

namespace torvel::demo {

const C::PartFamily& family(int f)
{
    // Family numbers follow the enum order; Hardware and any number out of range, FamilyCount
    // included, fall to the default branch and get the hardware list.
    switch (f) {
    case FinishedGood: return C::finishedGoods();
    case Subassembly: return C::subassemblies();
    case MadeComponent: return C::madeComponents();
    case BoughtComponent: return C::boughtComponents();
    case RawMaterial: return C::rawMaterials();
    default: return C::hardware();
    }
}

int familySize(int f) { return int(family(f).names.size()); }

// An empty string becomes a null QVariant, so the column is written as NULL rather than as empty
// text; stamp() does the same for an invalid date-time.
QVariant text(const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); }

QVariant stamp(const QDateTime& value)
{
    return value.isValid() ? QVariant(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
}

// Rounds to two decimals: 1.006 becomes round(100.6) = 101, then 1.01.
double round2(double value) { return std::round(value * 100.0) / 100.0; }

const C::StandardOperation& operation(const QString& code)
{
    for (const auto& op : C::standardOperations()) {
        if (op.code == code) {
            return op;
        }
    }
    Q_UNREACHABLE();
}

int routingIndex(const QString& code)
{
    const auto& plans = C::routingPlans();
    for (size_t i = 0; i < plans.size(); ++i) {
        if (plans[i].code == code) {
            return int(i);
        }
    }
    // An unknown code gives 0, the first routing plan.
    return 0;
}

QString resourceGroupOf(const QString& workCenter)
{
    for (const auto& wc : C::workCenters()) {
        if (wc.code == workCenter) {
            return wc.resourceGroup;
        }
    }
    return {};
}

QStringList activeMachinesOf(const QString& workCenter)
{
    QStringList codes;
    for (const auto& machine : C::machines()) {
        if (machine.workCenter == workCenter && machine.active) {
            codes << machine.code;
        }
    }
    return codes;
}

QString stockCode(const PartRef& part, int block)
{
    // The number is block * 100 + index + 1, zero-padded to five digits: block 2, index 5 gives
    // 206, written 00206 after the family prefix. The largest family has 60 names, so the numbers
    // of one block stay below the next block's.
    return QStringLiteral("%1-%2").arg(family(part.family).prefix).arg(block * 100 + part.index + 1, 5, 10, QLatin1Char('0'));
}

QString partName(const PartRef& part, int block)
{
    const QString name = family(part.family).names[size_t(part.index)].name;
    return block == 0 ? name : QStringLiteral("%1 (series %2)").arg(name).arg(block + 1);
}

QString unitOf(const PartRef& part) { return family(part.family).names[size_t(part.index)].unit; }

QDateTime blockBase(int block)
{
    // Blocks start a week apart at midnight, counted from FirstDay, and the offset wraps at 1820
    // days: block 260 gives 260 * 7 = 1820 and starts on FirstDay again.
    return QDateTime(FirstDay.addDays((qint64(block) * 7) % 1820), QTime(0, 0));
}

} // namespace torvel::demo
