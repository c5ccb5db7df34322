#pragma once

#include <QHeaderView>
#include <QSet>

class QMimeData;

namespace torvel {

// The column header of a DataGrid: a filter drop-down button at the right
// of each section, dragging a section off the header (towards the group-by
// box), taking back group chips dropped on it and hidden columns dragged
// onto it from the field chooser.
class GridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    static const char* const ColumnMimeType;         // payload: "<grid id>:<column>"
    static const char* const HiddenColumnMimeType;   // from the field chooser, same payload

    explicit GridHeaderView(QWidget* parent = nullptr);

    void setGridId(const QString& id) { m_gridId = id; }
    void setFilterButtonsVisible(bool visible);
    bool filterButtonsVisible() const { return m_filterButtons; }
    void setFilteredColumns(const QSet<int>& columns);
    void setColumnDragEnabled(bool enabled);
    QRect filterButtonRect(int logicalIndex) const;   // viewport coordinates
    QMimeData* createColumnMimeData(int logicalIndex) const;   // what dragging a section carries
    // A group chip dropped on the header: ungroups its column. False for anything else.
    bool takeBackChip(const QMimeData* mime);
    // A hidden column dropped at a point of the viewport: asks for it to be
    // shown there. False for anything else.
    bool takeBackHiddenColumn(const QMimeData* mime, const QPoint& position);
    // The place a column dropped at a point of the viewport takes among the sections.
    int dropVisualIndex(const QPoint& position) const;

signals:
    void filterButtonClicked(int logicalIndex);
    void columnDraggedBack(int logicalIndex);   // a group chip dropped on the header
    void hiddenColumnDropped(int logicalIndex, int visualIndex);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int chipColumn(const QMimeData* mime) const;
    int droppedColumn(const QMimeData* mime, const char* mimeType) const;
    bool acceptsDrop(const QMimeData* mime) const;

    QString m_gridId;
    bool m_filterButtons = false;
    bool m_columnDrag = false;
    QSet<int> m_filtered;
    int m_dragSection = -1;
    QPoint m_pressPosition;
    bool m_filterPress = false;
};

} // namespace torvel
