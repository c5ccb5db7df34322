/*
 * Holds a dataset's field names and rows, and looks values up by row number and field name with
 * letter case ignored.
 */
#include "ReportDataSet.h"

namespace torvel {

ReportDataSet::ReportDataSet(QString name, QStringList fields, std::vector<QVariantList> rows)
    : m_name(std::move(name)), m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

int ReportDataSet::fieldIndex(QStringView field) const
{
    // A linear search; when two field names differ only in case, the first one wins.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (QStringView(m_fields.at(i)).compare(field, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QVariant ReportDataSet::value(int row, QStringView field) const
{
    const int column = fieldIndex(field);
    // A row may hold fewer values than there are fields, and a column past that row's end also
    // gives an invalid value.
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_rows[size_t(row)].size()) {
        return {};
    }
    return m_rows[size_t(row)].at(column);
}

} // namespace torvel
