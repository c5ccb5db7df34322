/*
 * Describes the machine lookup over dbo.Equipment: code, description, model and serial number are
 * shown, and EquipmentCode is returned.
 */
#include "TEquipmentLookup.h"

namespace torvel {

TEquipmentLookup::TEquipmentLookup(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TEquipmentLookup::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("EquipmentLookup");
    d.caption = QStringLiteral("Machine/Equipment Lookup");
    d.table = QStringLiteral("dbo.Equipment");
    d.columns = {{QStringLiteral("EquipmentCode"), QStringLiteral("Equip. Code")},
                 {QStringLiteral("Description"), QStringLiteral("Equipment Description")},
                 {QStringLiteral("Model"), {}},
                 {QStringLiteral("SerialNo"), QStringLiteral("Serial No")}};
    // The caller's machine code, given through setInitialCode, is searched for in this key field.
    d.keyField = QStringLiteral("EquipmentCode");
    // Opens at 680 by 420 pixels.
    d.size = QSize(680, 420);
    return d;
}

} // namespace torvel
