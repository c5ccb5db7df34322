#pragma once

#include "GridColumnFilter.h"

#include "dataset/FieldDef.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace torvel {

// What a DataGrid shows: a flat table of rows with named columns and a
// current row. DatasetModel (a cursor) and QueryResultModel (a fetched query)
// are the two kinds. DisplayRole gives the text as the grid writes it,
// EditRole the raw value.
class GridSourceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;          // empty: the field's label (or its name)
        QString lookupKeyField;   // set for a lookup drop-down column: the field that receives the code
        Qt::Alignment alignment;  // empty: numbers right, everything else left
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Columns are named by field; letter case is ignored when looking one up.
    void setColumns(const QList<Column>& columns);
    void addColumn(const QString& field, const QString& caption = {});
    const QList<Column>& columns() const { return m_columns; }
    int columnOf(QStringView field) const;   // -1 when not shown
    QString fieldName(int column) const;
    QString caption(int column) const;
    void setCaption(int column, const QString& caption);   // empty: back to the default caption
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setLookupKeyField(int column, const QString& keyField);

    virtual QVariant valueAt(int row, int column) const = 0;
    virtual FieldType fieldType(int column) const;
    virtual int fieldSize(int column) const;   // characters, 0 = unlimited
    virtual QString displayFormat(int column) const;

    virtual int currentRow() const = 0;
    // Makes a row current; false when that was refused (a pending row that
    // could not be stored stays current).
    virtual bool setCurrentRow(int row) = 0;

    // Editing; the defaults describe a read-only source.
    virtual bool isColumnEditable(int column) const;
    // Starts editing a row before the first change is written (guards run);
    // false when refused.
    virtual bool beginRowEdit(int row);
    virtual bool startNewRow();        // a new row, at the current position
    virtual bool removeCurrentRow();
    virtual bool cancelRowEdit();
    virtual bool isRowPending() const;   // inserted or edited, not yet stored

    // A source that holds only part of its rows (a paged query result). The
    // grid asks it to sort (and filter, where it can) in the database, and to
    // read the rest before grouping or filtering what it holds.
    struct SourceOrder {
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
    };
    virtual bool isComplete() const { return true; }
    // Reads every row not read yet; `progress(rowsRead)` returning false
    // stops, and the source is then exactly as before. False when stopped.
    // Throws DatabaseError.
    virtual bool fetchRemaining(const std::function<bool(int rowsRead)>& progress);
    // Orders the rows in the source itself (column -1: its own order); false
    // when it cannot, and the grid sorts what it holds. Throws DatabaseError.
    virtual bool sortAtSource(int column, Qt::SortOrder order);
    virtual std::optional<SourceOrder> sourceOrder() const { return std::nullopt; }
    // Narrows the rows in the source (nullptr: no filter on that column);
    // false when this filter cannot be done there. Throws DatabaseError.
    virtual bool filterAtSource(int column, const GridColumnFilter* filter);
    // The texts a filter drop-down offers, from the source; nullopt when the
    // source does not filter itself. Throws DatabaseError.
    virtual std::optional<QStringList> distinctTextsAtSource(int column);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void currentRowChanged(int row);
    // Stored values changed in a way that may move rows (a row was posted):
    // views re-sort and re-filter when convenient.
    void orderInvalidated();

protected:
    virtual QString defaultCaption(int column) const;
    virtual void columnsChanged() {}

private:
    QList<Column> m_columns;
};

} // namespace torvel
