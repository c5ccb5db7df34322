#pragma once

#include "GridSourceModel.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace torvel {

class Query;

// Every row of a query result, read into memory once, as a read-only grid
// model. The grid's own sorting, grouping and filtering work on these rows;
// the query can be closed afterwards. Without columns of its own the model
// shows every result column headed by its name.
class QueryResultModel : public GridSourceModel {
    Q_OBJECT
public:
    using GridSourceModel::GridSourceModel;

    // Opens the query when it is not open yet, then reads all its rows.
    // Throws DatabaseError; the previous rows are then already gone.
    void fetch(Query& query);
    // The type a result column is read as (date-times come as text from some
    // backends); columns without one are taken as the driver returns them.
    void setFieldType(const QString& column, FieldType type);
    void setResult(const QStringList& columnNames, std::vector<QVariantList> rows);
    void clear();

    const QStringList& resultColumns() const { return m_resultColumns; }
    // A value of the result by column name (letter case ignored), shown or not.
    QVariant value(int row, QStringView column) const;

    QVariant valueAt(int row, int column) const override;
    FieldType fieldType(int column) const override;
    int currentRow() const override { return m_currentRow; }
    bool setCurrentRow(int row) override;
    int rowCount(const QModelIndex& parent = {}) const override;

protected:
    void columnsChanged() override;

private:
    int resultIndex(QStringView column) const;
    void resolveColumns();
    FieldType detectType(int resultColumn) const;

    QStringList m_resultColumns;
    std::vector<QVariantList> m_rows;
    std::vector<int> m_columnMap;   // shown column -> result column (-1: not in the result)
    std::vector<FieldType> m_columnTypes;
    QHash<QString, FieldType> m_declaredTypes;   // by lower-case column name
    int m_currentRow = -1;
};

} // namespace torvel
