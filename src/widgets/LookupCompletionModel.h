#pragma once

#include "GridLookupColumn.h"

#include <QAbstractListModel>
#include <functional>

namespace torvel {

// The entries a completing drop-down shows for what was typed, asked from a
// provider each time the text changes (the provider decides how: a keyed
// table asks its database for the first matches). Each entry shows code and
// name; choosing one puts its name into the editor.
class LookupCompletionModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Provider = std::function<QList<GridLookupItem>(const QString& fragment)>;
    static constexpr int CodeRole = Qt::UserRole + 1;

    explicit LookupCompletionModel(Provider provider, QObject* parent = nullptr);

    // Asks the provider for `fragment` (nothing for an empty one). Throws
    // what the provider throws; the entries shown stay as they were then.
    void find(const QString& fragment);
    const QList<GridLookupItem>& items() const { return m_items; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Provider m_provider;
    QList<GridLookupItem> m_items;
};

} // namespace torvel
