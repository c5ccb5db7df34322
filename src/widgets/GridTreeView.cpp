/*
 * Paints the grid's rows on QTreeView and turns its keys into requests. Rows the GridViewModel
 * marks as group rows are drawn by hand as one full-width band with a bold caption and row count;
 * all other rows go to QTreeView. The typed model pointer from setGridModel is what drawRow and
 * moveCursor use to tell group rows apart. Without it, every row is drawn and navigated as an
 * ordinary tree row.
 */
#include "GridTreeView.h"

#include "GridTexts.h"
#include "GridViewModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace torvel {

GridTreeView::GridTreeView(QWidget* parent) : QTreeView(parent)
{
    // One whole row is selected at a time, and there is no root decoration, so top-level data rows
    // start at the left edge.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(false);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
}

void GridTreeView::setGridModel(GridViewModel* model)
{
    // Kept alongside setModel because model() only offers QAbstractItemModel, which lacks
    // isGroupRow and groupRowCount.
    m_model = model;
    setModel(model);
}

void GridTreeView::setHorizontalGridLines(bool on)
{
    m_gridLines = on;
    viewport()->update();
}

int GridTreeView::bestFitWidth(int column) const
{
    return qMax(sizeHintForColumn(column), header()->sectionSizeHint(column));
}

void GridTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!m_model || !m_model->isGroupRow(index)) {
        QTreeView::drawRow(painter, option, index);
    } else {
        // Depth is 0 for a top-level group, and the branch area widens by one indentation per
        // level; with an indentation of 20, a group one level down gets 40 pixels for its expand
        // sign.
        int depth = 0;
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
            ++depth;
        }
        const QRect row = option.rect;
        const bool current = selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
        painter->fillRect(row, current ? palette().color(QPalette::Highlight) : palette().color(QPalette::AlternateBase));
        const int branchWidth = indentation() * (depth + 1);
        drawBranches(painter, QRect(row.left(), row.top(), branchWidth, row.height()), index);
        QFont font = painter->font();
        font.setBold(true);
        painter->save();
        painter->setFont(font);
        painter->setPen(current ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
        // The caption followed by the group's row count, e.g. "Paris (12)".
        const QString text = index.data().toString() + QStringLiteral(" (%1)").arg(m_model->groupRowCount(index));
        painter->drawText(row.adjusted(branchWidth + 2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }
    // Drawn for both kinds of row and out to the viewport's width, so the line also spans the
    // blank space right of the last column.
    if (m_gridLines) {
        painter->save();
        painter->setPen(palette().color(QPalette::Midlight));
        painter->drawLine(option.rect.left(), option.rect.bottom(), viewport()->width(), option.rect.bottom());
        painter->restore();
    }
}

void GridTreeView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // rowCount with no parent counts only top-level rows, so a model holding only groups still
    // hides the text.
    if (model() && model()->rowCount() == 0) {
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                         GridTexts::text(GridTextKey::NoDataInfoText));
    }
}

void GridTreeView::expandGroups(const QList<QModelIndex>& groups)
{
    if (groups.isEmpty()) {
        return;
    }
    // With a layout pending, expand() only records the index.
    scheduleDelayedItemsLayout();
    for (const QModelIndex& group : groups) {
        expand(group);
    }
}

void GridTreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeView::closeEditor(editor, hint);
    // Tab opens the next cell's editor before this returns.
    if (!isCellEditorOpen()) {
        emit cellEditorClosed();
    }
}

void GridTreeView::keyPressEvent(QKeyEvent* event)
{
    // While a cell is being edited, keys pass to QTreeView untouched; outside editing, Enter,
    // Escape and Insert never reach it, and plain Delete still does.
    if (state() != QAbstractItemView::EditingState) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit submitRequested();
            event->accept();
            return;
        case Qt::Key_Escape:
            emit cancelRequested();
            event->accept();
            return;
        case Qt::Key_Delete:
            if (event->modifiers() & Qt::ControlModifier) {
                emit deleteRequested();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Insert:
            emit insertRequested();
            event->accept();
            return;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(event);
}

} // namespace torvel

namespace torvel {

QModelIndex GridTreeView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    // MoveNext and MovePrevious are the actions for Tab and Shift+Tab; on a group row, or with no
    // current cell, the tree's own movement applies.
    if ((action == MoveNext || action == MovePrevious) && current.isValid() && m_model && !m_model->isGroupRow(current)) {
        const int step = action == MoveNext ? 1 : -1;
        // Walks in visual order, so moved columns are followed as shown, and skips hidden ones;
        // with columns shown as 2, 0, 1 and 0 hidden, Tab from 2 lands on 1.
        for (int visual = header()->visualIndex(current.column()) + step; visual >= 0 && visual < header()->count();
             visual += step) {
            const int column = header()->logicalIndex(visual);
            if (!header()->isSectionHidden(column)) {
                return current.siblingAtColumn(column);
            }
        }
    }
    // Past the first or last visible column, the loop ends and QTreeView decides where the cursor
    // goes.
    return QTreeView::moveCursor(action, modifiers);
}

} // namespace torvel
