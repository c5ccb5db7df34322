#pragma once

#include "dataset/DataSource.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <array>

class QAction;

namespace torvel {

class TableCursor;

// The ten standard dataset actions bound to one data source. Each calls the
// cursor directly (so the guards run as for any other way of starting the
// operation) and shows a database error in the standard error dialog. Their
// enabling follows the cursor's state; none has a keyboard shortcut. Each
// action's objectName is the set's name followed by the action's caption,
// e.g. "WOFirst", "WOPost".
class DatasetActions : public QObject {
    Q_OBJECT
public:
    enum class Kind { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int KindCount = 10;
    static QList<Kind> allKinds();
    static QString caption(Kind kind);   // "First", "Prior", ...

    DatasetActions(DataSource& source, const QString& setName, QObject* parent = nullptr);

    DataSource& source() const { return *m_source; }
    const QString& setName() const { return m_setName; }
    QAction* action(Kind kind) const { return m_actions[static_cast<size_t>(kind)]; }
    QList<QAction*> actions() const;   // in toolbar order
    void updateEnabling();

private:
    void trigger(Kind kind);

    QPointer<DataSource> m_source;
    QString m_setName;
    std::array<QAction*, KindCount> m_actions{};
};

} // namespace torvel
