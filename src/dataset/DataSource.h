#pragma once

#include "TableCursor.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace torvel {

// Binds a cursor to controls, toolbars and grids. Several sources may show
// one cursor. The source itself never changes the cursor's behaviour; it
// only relays its signals so widgets can enable themselves.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(TableCursor& cursor, QObject* parent = nullptr);
    TableCursor& cursor() const { return m_cursor; }

    // A control that keeps typed text until it is left (a number, a date)
    // hands it in before the record is posted, whatever starts the post (a
    // toolbar button does not take the focus). The commit returns false when
    // the text cannot be stored: the post is then refused quietly, the
    // control having said why. Dropped when the control goes.
    using PendingCommit = std::function<bool()>;
    void addPendingCommit(QObject* control, PendingCommit commit);
    bool commitPendingEdits();

signals:
    void stateChanged();   // state, position or emptiness changed
    void currentChanged();
    void valueChanged(const QString& field);

private:
    struct Pending {
        QPointer<QObject> control;
        PendingCommit commit;
    };

    TableCursor& m_cursor;
    std::vector<Pending> m_pending;
};

} // namespace torvel
