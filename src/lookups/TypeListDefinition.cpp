/*
 * Builds the shared definition for small type tables, which are maintained in place and return the
 * numeric ID picked with the Select button.
 */
#include "TypeListDefinition.h"

namespace torvel {

LookupDefinition typeListDefinition(const QString& formName, const QString& caption, const QString& table,
                                    const QString& typeColumn)
{
    LookupDefinition d;
    d.formName = formName;
    d.caption = caption;
    d.table = table;
    // The ID column gets no caption; only the type column is labelled "Type Description".
    d.columns = {{QStringLiteral("ID"), {}}, {typeColumn, QStringLiteral("Type Description")}};
    d.keyField = QStringLiteral("ID");
    d.result = LookupDefinition::Result::Id;
    d.pickByDoubleClick = false;
    d.selectButton = true;
    d.editable = true;
    d.size = QSize(420, 360);
    return d;
}

} // namespace torvel
