#pragma once

#include "GridSourceModel.h"

#include "dataset/TableCursor.h"

namespace torvel {

// The rows of a held-mode table cursor as a grid model. Editing goes through
// the cursor exactly as any other way of editing does: the row is made
// current, edit() runs the guards (a refused edit changes nothing) and the
// value is set. A modified row is posted when another row becomes current
// or when the grid submits it (Enter). The model follows the cursor's
// signals; it never polls.
class DatasetModel : public GridSourceModel {
    Q_OBJECT
public:
    explicit DatasetModel(TableCursor& cursor, QObject* parent = nullptr);

    TableCursor& cursor() const { return m_cursor; }
    // Read-only grids never start an edit, whatever the cursor allows.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    QVariant valueAt(int row, int column) const override;
    FieldType fieldType(int column) const override;
    QString displayFormat(int column) const override;
    int fieldSize(int column) const override;
    int currentRow() const override;
    bool setCurrentRow(int row) override;
    bool isColumnEditable(int column) const override;
    bool beginRowEdit(int row) override;
    bool startNewRow() override;
    bool removeCurrentRow() override;
    bool cancelRowEdit() override;
    bool isRowPending() const override;

    int rowCount(const QModelIndex& parent = {}) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool submit() override;   // posts a pending row
    void revert() override;   // a cell editor was abandoned: nothing to undo in the cursor

    // Ends a pending insert or edit: posts when modified, cancels otherwise.
    // False when the post was refused or failed (the row stays pending).
    bool finishPendingRow();

protected:
    QString defaultCaption(int column) const override;

private:
    void resetRows();
    void currentRecordChanged();
    void fieldValueChanged();
    void storedRowChanged(int row);
    void cursorStateChanged(TableCursor::State state);
    Field* columnField(int column) const;

    TableCursor& m_cursor;
    TableCursor::State m_lastState;
    bool m_readOnly = false;
    int m_rowCount = 0;
};

} // namespace torvel
