/*
 * Builds a detail page: a DetailLinesModel over the lines cursor, shown in an editable DataGrid
 * with a column of buttons at its right. The add and remove buttons call addLine and removeLine,
 * which work inside runAtBoundary on the same cursor the model reads.
 */
#include "DetailLinesPage.h"

#include "DetailLinesModel.h"

#include "dataset/TableCursor.h"
#include "widgets/DataGrid.h"
#include "widgets/ErrorBoundary.h"
#include "widgets/GridLookupColumn.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

namespace {
struct ButtonLook {
    QString text;
    QStyle::StandardPixmap picture;
    QString toolTip;
};

// A text face gets the caption, the tool tip and keyboard focus; a picture face gets only the
// style's standard icon. Either way the button starts disabled.
QToolButton* lineButton(QWidget* parent, const QString& name, DetailLinesPage::ButtonFace face, const ButtonLook& look)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    if (face == DetailLinesPage::ButtonFace::Text) {
        button->setText(look.text);
        button->setToolTip(look.toolTip);
        button->setFocusPolicy(Qt::StrongFocus);
    } else {
        button->setIcon(parent->style()->standardIcon(look.picture));
    }
    button->setEnabled(false);
    return button;
}
} // namespace

// For prefix "Op" and suffix "Page" this gives "OpPage", "OpGrid", "OpAddBtn" and "OpRemoveBtn".
DetailLinesPage::Names DetailLinesPage::Names::withPrefix(const QString& prefix, const QString& pageSuffix)
{
    return {prefix + pageSuffix, prefix + QStringLiteral("Grid"), prefix + QStringLiteral("AddBtn"),
            prefix + QStringLiteral("RemoveBtn")};
}

// The default add step inserts an empty line into the cursor and returns what insert() reports.
DetailLinesPage::DetailLinesPage(TableCursor& lines, const Names& names, const QList<GridSourceModel::Column>& columns,
                                 ButtonFace face, QWidget* parent)
    : QWidget(parent), m_lines(lines), m_addStep([&lines] { return lines.insert(); })
{
    setObjectName(names.page);
    m_model = new DetailLinesModel(lines, this);
    m_model->setColumns(columns);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(names.grid);
    m_grid->setModel(m_model);
    m_grid->setGroupByBoxVisible(false);
    m_grid->setEditingEnabled(true);

    m_add = lineButton(this, names.add, face,
                       {QStringLiteral("+"), QStyle::SP_FileDialogNewFolder, QStringLiteral("Add a line")});
    m_remove = lineButton(this, names.remove, face,
                          {QStringLiteral("-"), QStyle::SP_TrashIcon, QStringLiteral("Remove the current line")});
    connect(m_add, &QToolButton::clicked, this, &DetailLinesPage::addLine);
    connect(m_remove, &QToolButton::clicked, this, &DetailLinesPage::removeLine);

    m_buttons = new QVBoxLayout;
    m_buttons->addWidget(m_add);
    m_buttons->addWidget(m_remove);
    // The stretch keeps the buttons at the top. insertButton indexes before it, so index 2 places
    // a button under remove.
    m_buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(m_buttons);
}

void DetailLinesPage::insertButton(int index, QToolButton* button)
{
    m_buttons->insertWidget(index, button);
}

void DetailLinesPage::setLookupColumn(const QString& lookupField)
{
    // The grid column is found by the lookup field's name, and its drop-down is built from that
    // field's definition in the lines cursor.
    m_grid->setLookupColumn(m_grid->columnOf(lookupField), GridLookupColumn::forLookupField(m_lines.field(lookupField)));
}

void DetailLinesPage::addLine()
{
    bool added = false;
    // added becomes true only when the step runs to its end and reports a line, so a failed step
    // leaves the focus where it was.
    runAtBoundary([&] { added = m_addStep(); });
    if (added) {
        m_grid->setFocus();
    }
}

void DetailLinesPage::removeLine()
{
    runAtBoundary([this] {
        // A line being inserted is dropped even when the list holds no stored line.
        if (!m_lines.isEmpty() || m_lines.isEditing()) {
            m_lines.remove();
        }
    });
}

} // namespace torvel
