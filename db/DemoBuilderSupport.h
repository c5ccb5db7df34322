#pragma once

#include "DemoCatalog.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace torvel::demo {

namespace C = DemoCatalog;

inline constexpr quint32 Seed = 20250303;
inline const QDate FirstDay(2025, 3, 3);  // a Monday

enum Family { FinishedGood, Subassembly, MadeComponent, BoughtComponent, RawMaterial, Hardware, FamilyCount };

// A part of a block: its family (in DemoCatalog level order) and number.
struct PartRef {
    int family = 0;
    int index = 0;
    bool operator==(const PartRef&) const = default;
};
struct Edge {
    PartRef parent;
    PartRef child;
    double quantity = 0;
};
struct RoutingLine {
    int order = 0;
    QString operation;
    QString workCenter;
    QString machine;
    qint64 startSecond = 0;   // from the block's base date-time
    qint64 endSecond = 0;
    double yield = 0;
    QString note;
};
struct WorkOrderPlan {
    PartRef product;
    int routingPlan = 0;
    int typeId = 1;
    double quantity = 0;
    int scheduledDay = 0;
    QString priority;
    QString status;
    std::optional<int> salesOrder;
    QString instructions;
    std::vector<RoutingLine> routing;
};

// Deterministic choices: one generator per purpose, always seeded alike.
class Dice {
public:
    explicit Dice(quint32 salt) : m_rng(Seed + salt) {}
    int below(int n) { return n <= 1 ? 0 : int(m_rng.bounded(quint32(n))); }
    int between(int low, int high) { return low + below(high - low + 1); }
    double real(double low, double high) { return low + (high - low) * m_rng.generateDouble(); }
    bool chance(int percent) { return below(100) < percent; }

private:
    QRandomGenerator m_rng;
};

const C::PartFamily& family(int f);
int familySize(int f);
QVariant text(const QString& value);
QVariant stamp(const QDateTime& value);
double round2(double value);
const C::StandardOperation& operation(const QString& code);
int routingIndex(const QString& code);
QString resourceGroupOf(const QString& workCenter);
QStringList activeMachinesOf(const QString& workCenter);

// Parts of later blocks repeat the first block under their own codes and names.
QString stockCode(const PartRef& part, int block);
QString partName(const PartRef& part, int block);
QString unitOf(const PartRef& part);
QDateTime blockBase(int block);

} // namespace torvel::demo
