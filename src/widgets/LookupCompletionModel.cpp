/*
 * Supplies the rows a completing drop-down shows for typed text. find() asks the provider and
 * swaps the whole list in one model reset, then views read each entry as "code  name" for display,
 * the name for editing, and the raw code under CodeRole.
 */
#include "LookupCompletionModel.h"

namespace torvel {

LookupCompletionModel::LookupCompletionModel(Provider provider, QObject* parent)
    : QAbstractListModel(parent), m_provider(std::move(provider))
{
}

void LookupCompletionModel::find(const QString& fragment)
{
    // The provider runs before beginResetModel, so if it throws, the model is never left halfway
    // through a reset and the old entries stay.
    QList<GridLookupItem> found;
    if (!fragment.isEmpty() && m_provider) {
        found = m_provider(fragment);
    }
    beginResetModel();
    m_items = std::move(found);
    endResetModel();
}

int LookupCompletionModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent gets no rows, which keeps this a flat list.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant LookupCompletionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size()) {
        return {};
    }
    const GridLookupItem& item = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // For example, code 42 and name "Oslo" are shown as "42  Oslo".
        return QStringLiteral("%1  %2").arg(item.code.toString(), item.name);
    case Qt::EditRole:
        return item.name;
    case CodeRole:
        return item.code;
    default:
        return {};
    }
}

} // namespace torvel
