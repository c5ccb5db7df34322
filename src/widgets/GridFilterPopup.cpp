/*
 * Shows a popup list with four fixed entries followed by one check-marked row per column value.
 * Each row is tagged with its Entry kind in a custom role, and valueItem, entryItem and
 * itemClicked all dispatch on that tag. The fixed entries emit their signal and close the popup. A
 * value row toggles its mark, and the filter built from all checked values is emitted at once.
 */
#include "GridFilterPopup.h"

#include "GridTexts.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace torvel {

namespace {
// The custom role that holds each row's Entry kind as an int.
constexpr int EntryRole = Qt::UserRole + 1;
}

GridFilterPopup::GridFilterPopup(const QStringList& values, const GridColumnFilter* current, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("filterPopup"));
    // Closing deletes the frame, whether through an entry or Qt::Popup's outside click. Pointers
    // to it or its items do not outlive close().
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    m_list->setObjectName(QStringLiteral("filterValues"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_list);

    const struct {
        Entry entry;
        const char* key;
    } fixedEntries[] = {
        {Entry::All, GridTextKey::FilterBoxAll},
        {Entry::Custom, GridTextKey::FilterBoxCustom},
        {Entry::Blanks, GridTextKey::FilterBoxBlanks},
        {Entry::NonBlanks, GridTextKey::FilterBoxNonBlanks},
    };
    for (const auto& fixed : fixedEntries) {
        auto* item = new QListWidgetItem(GridTexts::text(fixed.key), m_list);
        item->setData(EntryRole, static_cast<int>(fixed.entry));
    }
    // Only a values filter pre-checks rows; any other current filter starts with every value
    // unchecked.
    const bool valueFilter = current && current->kind() == GridColumnFilter::Kind::Values;
    for (const QString& value : values) {
        auto* item = new QListWidgetItem(value, m_list);
        item->setData(EntryRole, static_cast<int>(Entry::Value));
        // Not user-checkable: a click anywhere on the row toggles it (itemClicked), once.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(valueFilter && current->valueTexts().contains(value) ? Qt::Checked : Qt::Unchecked);
    }
    connect(m_list, &QListWidget::itemClicked, this, &GridFilterPopup::itemClicked);
    // itemActivated is connected as well, so keyboard activation of a row acts like a click.
    connect(m_list, &QListWidget::itemActivated, this, &GridFilterPopup::itemClicked);
    // The height fits at most 16 rows. For example, 30 values plus the 4 fixed entries give 34
    // items, and the height is then 16 row heights plus 8. The width is at least 160.
    const int rows = qMin(static_cast<int>(m_list->count()), 16);
    resize(qMax(160, m_list->sizeHintForColumn(0) + 40), rows * qMax(1, m_list->sizeHintForRow(0)) + 8);
}

QListWidgetItem* GridFilterPopup::valueItem(const QString& text) const
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        // Only Value rows are compared, so a value whose text equals a fixed entry's caption is
        // still found as a value.
        if (item->data(EntryRole).toInt() == static_cast<int>(Entry::Value) && item->text() == text) {
            return item;
        }
    }
    return nullptr;
}

QListWidgetItem* GridFilterPopup::entryItem(Entry entry) const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->data(EntryRole).toInt() == static_cast<int>(entry)) {
            return m_list->item(i);
        }
    }
    return nullptr;
}

void GridFilterPopup::itemClicked(QListWidgetItem* item)
{
    switch (static_cast<Entry>(item->data(EntryRole).toInt())) {
    case Entry::All:
        emit filterCleared();
        close();
        break;
    case Entry::Custom:
        // The popup closes before customRequested, so it is gone when the receiver opens the
        // custom dialog.
        close();
        emit customRequested();
        break;
    case Entry::Blanks:
        emit filterChosen(GridColumnFilter::blanks());
        close();
        break;
    case Entry::NonBlanks:
        emit filterChosen(GridColumnFilter::nonBlanks());
        close();
        break;
    case Entry::Value:
        // The check mark is toggled by hand because the items are not user-checkable.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        applyCheckedValues();
        break;
    }
}

void GridFilterPopup::applyCheckedValues()
{
    QSet<QString> checked;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        if (item->data(EntryRole).toInt() == static_cast<int>(Entry::Value) && item->checkState() == Qt::Checked) {
            checked.insert(item->text());
        }
    }
    // Unchecking the last value clears the filter rather than filtering to no rows.
    if (checked.isEmpty()) {
        emit filterCleared();
    } else {
        emit filterChosen(GridColumnFilter::values(checked));
    }
}

} // namespace torvel
