#include "QueryResultModel.h"

#include "GridValueFormat.h"

#include "dataset/Query.h"

#include <optional>

namespace torvel {

void QueryResultModel::fetch(Query& query)
{
    clear();
    if (!query.isActive()) {
        query.open();
    }
    const QStringList names = query.columnNames();
    std::vector<std::optional<FieldType>> types;
    for (const QString& name : names) {
        const auto it = m_declaredTypes.constFind(name.toLower());
        types.push_back(it == m_declaredTypes.constEnd() ? std::nullopt : std::optional<FieldType>(*it));
    }
    std::vector<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(names.size());
        for (int i = 0; i < names.size(); ++i) {
            row.append(types[i] ? query.value(names[i], *types[i]) : query.value(i));
        }
        rows.push_back(std::move(row));
    }
    setResult(names, std::move(rows));
}

void QueryResultModel::setFieldType(const QString& column, FieldType type)
{
    m_declaredTypes.insert(column.toLower(), type);
}

void QueryResultModel::setResult(const QStringList& columnNames, std::vector<QVariantList> rows)
{
    beginResetModel();
    m_resultColumns = columnNames;
    m_rows = std::move(rows);
    if (columns().isEmpty()) {
        QList<Column> all;
        for (const QString& name : columnNames) {
            all.append(Column{name, {}, {}, {}});
        }
        // setColumns() resets too; nested resets are not allowed, so set them after this one.
        endResetModel();
        setColumns(all);
        beginResetModel();
    }
    resolveColumns();
    m_currentRow = m_rows.empty() ? -1 : 0;
    endResetModel();
    emit currentRowChanged(m_currentRow);
}

void QueryResultModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_currentRow = -1;
    endResetModel();
    emit currentRowChanged(m_currentRow);
}

int QueryResultModel::resultIndex(QStringView column) const
{
    for (int i = 0; i < m_resultColumns.size(); ++i) {
        if (column.compare(m_resultColumns[i], Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

void QueryResultModel::resolveColumns()
{
    m_columnMap.clear();
    m_columnTypes.clear();
    for (const Column& column : columns()) {
        m_columnMap.push_back(resultIndex(column.field));
        m_columnTypes.push_back(detectType(m_columnMap.back()));
    }
}

void QueryResultModel::columnsChanged() { resolveColumns(); }

QVariant QueryResultModel::value(int row, QStringView column) const
{
    const int index = resultIndex(column);
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || index < 0) {
        return {};
    }
    return m_rows[row].value(index);
}

QVariant QueryResultModel::valueAt(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0
        || column >= static_cast<int>(m_columnMap.size()) || m_columnMap[column] < 0) {
        return {};
    }
    return m_rows[row].value(m_columnMap[column]);
}

FieldType QueryResultModel::fieldType(int column) const
{
    const auto declared = m_declaredTypes.constFind(fieldName(column).toLower());
    if (declared != m_declaredTypes.constEnd()) {
        return *declared;
    }
    return column >= 0 && column < static_cast<int>(m_columnTypes.size()) ? m_columnTypes[column] : FieldType::String;
}

FieldType QueryResultModel::detectType(int resultColumn) const
{
    // The first value that is not NULL tells the column's type.
    for (const QVariantList& row : m_rows) {
        if (resultColumn < 0) {
            break;
        }
        const QVariant& value = row.at(resultColumn);
        if (value.isNull()) {
            continue;
        }
        if (GridValueFormat::isDateTime(value)) {
            return FieldType::DateTime;
        }
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            return FieldType::Float;
        }
        if (GridValueFormat::isNumeric(value)) {
            return FieldType::Integer;
        }
        if (value.typeId() == QMetaType::Bool) {
            return FieldType::Boolean;
        }
        return FieldType::String;
    }
    return FieldType::String;
}

bool QueryResultModel::setCurrentRow(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        return false;
    }
    if (row != m_currentRow) {
        m_currentRow = row;
        emit currentRowChanged(row);
    }
    return true;
}

int QueryResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

} // namespace torvel
