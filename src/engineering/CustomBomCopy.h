#pragma once

#include <QString>

namespace torvel {

class EngineeringData;
class TableCursor;

// "Save as custom": a custom BOM header and one node per row of the BOM tree
// working table, written through the data module's BOM cursors so their
// guards run, all in one transaction. A refusal or an error at any row
// leaves nothing behind: no header without its nodes, no half tree.
class CustomBomCopy {
public:
    enum class Result {
        Saved,
        Refused,   // a guard refused (it said why)
        Exists     // a custom BOM with this code is already stored
    };

    CustomBomCopy(EngineeringData& data, TableCursor& workingTable);

    // Throws DatabaseError (a required field left empty, a refusal by the
    // database), after everything written was rolled back.
    Result save(const QString& code, const QString& description, const QString& stockCode);

private:
    Result write(const QString& code, const QString& description, const QString& stockCode);
    bool codeExists(const QString& code) const;
    void abandon();

    EngineeringData& m_data;
    TableCursor& m_working;
};

} // namespace torvel
