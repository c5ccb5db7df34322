#include "FeedbackDetailTab.h"

#include "dataset/TableCursor.h"
#include "widgets/DataGrid.h"
#include "widgets/DatasetModel.h"
#include "widgets/ErrorBoundary.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

FeedbackDetailTab::FeedbackDetailTab(TableCursor& rows, Layout layout, QWidget* parent)
    : QWidget(parent), m_rows(rows), m_addRow(std::move(layout.addRow))
{
    setObjectName(layout.name + QStringLiteral("Tab"));
    m_model = new DatasetModel(rows, this);
    m_model->setColumns(layout.columns);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(layout.name + QStringLiteral("Grid"));
    m_grid->setModel(m_model);
    m_grid->setEditingEnabled(true);
    m_grid->setDeletingEnabled(true);
    m_grid->setFilteringEnabled(false);
    m_grid->setGroupingEnabled(false);
    m_grid->setGroupByBoxVisible(false);
    m_grid->setHorizontalGridLines(true);
    for (const LookupColumn& column : layout.lookups) {
        m_grid->setLookupColumn(m_grid->columnOf(column.shownField), column.lookup);
    }
    m_grid->sortByColumn(m_grid->columnOf(layout.sortField), Qt::DescendingOrder);

    m_add = new QToolButton(this);
    m_add->setObjectName(layout.name + QStringLiteral("AddBtn"));
    m_add->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_add->setEnabled(false);
    m_remove = new QToolButton(this);
    m_remove->setObjectName(layout.name + QStringLiteral("RemoveBtn"));
    m_remove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_remove->setEnabled(false);
    connect(m_add, &QToolButton::clicked, this, &FeedbackDetailTab::addRow);
    connect(m_remove, &QToolButton::clicked, this, &FeedbackDetailTab::removeRow);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto* box = new QHBoxLayout(this);
    box->addWidget(m_grid, 1);
    box->addLayout(buttons);
}

void FeedbackDetailTab::addRow()
{
    runAtBoundary([this] { m_addRow(); });
    m_grid->setFocus();
}

void FeedbackDetailTab::removeRow()
{
    runAtBoundary([this] {
        if (!m_rows.isEmpty() || m_rows.isEditing()) {
            m_rows.remove();
        }
    });
}

} // namespace torvel
