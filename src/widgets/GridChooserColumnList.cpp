/*
 * Lists a grid's hidden columns and lets one at a time be dragged out. Each entry keeps its column
 * number in ColumnRole, and a drag carries the grid id and that number as "id:column" text under
 * the header's hidden-column mime type.
 */
#include "GridChooserColumnList.h"

#include "GridHeaderView.h"

#include <QDrag>
#include <QMimeData>

namespace torvel {

GridChooserColumnList::GridChooserColumnList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void GridChooserColumnList::setColumns(const QList<QPair<int, QString>>& columns)
{
    // Each call replaces the whole list; the new items are owned by the list widget.
    clear();
    for (const auto& [column, caption] : columns) {
        auto* item = new QListWidgetItem(caption, this);
        item->setData(ColumnRole, column);
    }
}

// Linear search; returns null when the column is not listed, and the first match if a number
// appears twice.
QListWidgetItem* GridChooserColumnList::itemOfColumn(int column) const
{
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(ColumnRole).toInt() == column) {
            return item(row);
        }
    }
    return nullptr;
}

QMimeData* GridChooserColumnList::createColumnMimeData(const QListWidgetItem* item) const
{
    auto* mime = new QMimeData;
    // Example: grid id "orders" and column 3 give the bytes "orders:3".
    mime->setData(QString::fromLatin1(GridHeaderView::HiddenColumnMimeType),
                  QStringLiteral("%1:%2").arg(m_gridId).arg(item->data(ColumnRole).toInt()).toUtf8());
    return mime;
}

// Our own drag: the list's default one would remove the entry after a move,
// while the header's drop has already rebuilt the list.
void GridChooserColumnList::startDrag(Qt::DropActions)
{
    const QListWidgetItem* entry = currentItem();
    if (!entry) {
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(createColumnMimeData(entry));
    // Blocks until the drop ends, offering copy or move with move as the default.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

} // namespace torvel
