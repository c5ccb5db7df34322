#pragma once

#include <QListWidget>

namespace torvel {

// The "Columns" page of a grid's field chooser: one entry per hidden column
// (its caption; the column number in ColumnRole). An entry is dragged onto
// the grid's header to show the column there again.
class GridChooserColumnList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int ColumnRole = Qt::UserRole;

    explicit GridChooserColumnList(QWidget* parent = nullptr);

    void setGridId(const QString& id) { m_gridId = id; }
    void setColumns(const QList<QPair<int, QString>>& columns);   // column number and caption
    QListWidgetItem* itemOfColumn(int column) const;
    QMimeData* createColumnMimeData(const QListWidgetItem* item) const;   // what dragging an entry carries

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QString m_gridId;
};

} // namespace torvel
