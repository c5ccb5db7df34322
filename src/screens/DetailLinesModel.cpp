/*
 * Lets chosen fields, matched by name in any letter case, stay read-only even where the base model
 * allows editing.
 */
#include "DetailLinesModel.h"

namespace torvel {

void DetailLinesModel::setFieldReadOnly(const QString& field) { m_readOnlyFields.insert(field.toLower()); }

bool DetailLinesModel::isColumnEditable(int column) const
{
    return !m_readOnlyFields.contains(fieldName(column).toLower()) && DatasetModel::isColumnEditable(column);
}

} // namespace torvel
