/*
 * Describes the defect lookup over dbo.InspectionDefect: FailureCode and FailureDescription are
 * shown under defect headings, and FailureCode is returned.
 */
#include "TDefectLookup.h"

namespace torvel {

TDefectLookup::TDefectLookup(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TDefectLookup::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("DefectLookup");
    d.caption = QStringLiteral("Defect Lookup");
    d.table = QStringLiteral("dbo.InspectionDefect");
    d.columns = {{QStringLiteral("FailureCode"), QStringLiteral("Defect Code")},
                 {QStringLiteral("FailureDescription"), QStringLiteral("Defect Description")}};
    // Only table, columns and key are set, so every other option keeps its LookupDefinition
    // default.
    d.keyField = QStringLiteral("FailureCode");
    return d;
}

} // namespace torvel
