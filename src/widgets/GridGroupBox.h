#pragma once

#include <QFrame>

class QMimeData;

namespace torvel {

// The group-by box above a DataGrid: its caption while nothing is grouped,
// otherwise one chip per grouped column in grouping order. Column headers are
// dropped here to group; chips are dragged to reorder (or back onto the
// header to ungroup), clicked to reverse their order, and have a context menu.
class GridGroupBox : public QFrame {
    Q_OBJECT
public:
    static const char* const ChipMimeType;   // payload: "<grid id>:<column>"

    struct Chip {
        int column = -1;
        QString caption;
        Qt::SortOrder order = Qt::AscendingOrder;
    };

    explicit GridGroupBox(QWidget* parent = nullptr);

    void setGridId(const QString& id) { m_gridId = id; }
    void setChips(const QList<Chip>& chips);
    const QList<Chip>& chips() const { return m_chips; }
    QRect chipRect(int position) const;
    int chipAt(const QPoint& point) const;        // position of the chip under the point, -1 if none
    int dropPosition(const QPoint& point) const;  // where a column dropped here goes
    QMimeData* createChipMimeData(int column) const;   // what dragging a chip carries
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void columnDropped(int column, int position);
    void chipClicked(int column);
    void chipRemoveRequested(int column);
    void chipSortRequested(int column, Qt::SortOrder order);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int droppedColumn(const QMimeData* mime) const;

    QString m_gridId;
    QList<Chip> m_chips;
    int m_pressedChip = -1;
    QPoint m_pressPosition;
};

} // namespace torvel
