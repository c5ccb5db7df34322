#pragma once

#include <QVariant>
#include <optional>

namespace torvel {

class Connection;
class ProductionDataModule;

// The Downtimes and Rate of a feedback record always follow its stored
// downtime rows, whatever order workstations post or cancel in:
//  - storing or deleting a downtime row writes the record's figures in the
//    same transaction, from the rows as stored (store());
//  - posting the record computes them from the stored rows too (apply()),
//    unless the user typed a total himself;
//  - afterwards the feedback cursor shows what is stored (follow()); a
//    pending edit of the record keeps what the user typed.
class DowntimeTotals {
public:
    // Hours of the stored downtime rows of one feedback record; none without rows.
    static std::optional<double> storedTotal(Connection& connection, const QVariant& recordId);
    // Writes Downtimes and Rate of the stored record from its stored rows
    // (the row is held until the transaction ends). Nothing when it is gone.
    static void store(Connection& connection, const QVariant& recordId);
    // Puts the stored rows' total and the rate that follows into the pending
    // record; a total the user typed in this edit, or the stored total of a
    // record without rows, stands (the field may be typed).
    static void apply(ProductionDataModule& module);
    // Re-reads the current feedback record after its figures were stored.
    static void follow(ProductionDataModule& module);
};

} // namespace torvel
