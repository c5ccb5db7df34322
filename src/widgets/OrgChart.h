#pragma once

#include "OrgChartNode.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <vector>

class QLineEdit;

namespace torvel {

// An organisation chart: boxes joined by connectors, laid out as a tidy
// tree. Boxes with children have an expand/collapse button; a box can be
// selected, its caption edited in place (double-click or F2), dragged onto
// another box to become its child (with an image of the box under the
// mouse), and Insert/Delete ask the owner to add a child or remove the box.
// Ctrl+wheel zooms; fitToView() shows the whole chart.
//
// The chart keeps its own copy of the nodes. Edits made here change that
// copy and are reported by signal, so the owner can store them; the owner's
// own changes come back through addNode/updateNode/removeNode.
class OrgChart : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit OrgChart(QWidget* parent = nullptr);
    ~OrgChart() override;

    void setNodes(std::vector<OrgChartNode> nodes);   // all expanded, nothing selected
    void clear() { setNodes({}); }
    int nodeCount() const { return int(m_nodes.size()); }
    const OrgChartNode* node(int id) const;
    void addNode(const OrgChartNode& node);
    void updateNode(const OrgChartNode& node);
    void removeNode(int id);                          // with everything below it
    // False when the new parent is the node itself or lies below it.
    bool moveNode(int id, int newParent);

    QSize defaultNodeSize() const { return m_defaultSize; }
    void setDefaultNodeSize(QSize size);

    int currentNode() const { return m_current; }
    void setCurrentNode(int id);                      // shows it (expanding its parents)
    bool isExpanded(int id) const;
    void setExpanded(int id, bool expanded);
    void fullExpand();

    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    void fitToView();

    // Chart coordinates (unzoomed); empty for a hidden node.
    QRectF nodeRect(int id) const;
    QSizeF chartSize() const;
    // Where a node's centre is on the viewport, at the current zoom and scroll.
    QPoint viewportPosition(int id) const;
    // Paints the given part of the chart (chart coordinates) with the
    // painter's current transform: for printing and previews.
    void renderChart(QPainter& painter, const QRectF& area) const;
    QPixmap dragImage(int id) const;

    void editCaption(int id);
    static QString mimeType() { return QStringLiteral("application/x-torvel-orgchart-node"); }

signals:
    void currentNodeChanged(int id);
    void captionEdited(int id, const QString& text);
    void nodeMoved(int id, int newParent);
    void insertRequested(int parentId);
    void deleteRequested(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int indexOf(int id) const { return m_indexById.value(id, -1); }
    void reindex();
    void relayout();
    void updateScrollBars();
    QPointF toChart(const QPoint& viewportPoint) const;
    int nodeAt(const QPointF& chartPoint) const;
    int buttonAt(const QPointF& chartPoint) const;
    bool hasChildren(int index) const;
    bool isBelow(int id, int ancestor) const;
    QSizeF boxSize(const OrgChartNode& node) const;
    int dropTarget(const QDropEvent* event) const;
    void commitEditor();
    void closeEditor();

    std::vector<OrgChartNode> m_nodes;
    std::vector<bool> m_expanded;
    std::vector<std::vector<int>> m_children;   // by index, ordered
    std::vector<int> m_roots;
    std::vector<QRectF> m_rects;
    QHash<int, int> m_indexById;
    QSizeF m_chartSize;
    QSize m_defaultSize{90, 70};
    qreal m_zoom = 1.0;
    int m_current = 0;
    int m_pressed = 0;
    QPoint m_pressPosition;
    QPointer<QLineEdit> m_editor;
    int m_editing = 0;
};

} // namespace torvel
