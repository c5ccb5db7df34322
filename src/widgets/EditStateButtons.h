#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace torvel {

class TableCursor;

// A screen's edit-state buttons ("?" lookups, line add/remove): disabled at
// first, enabled when the master cursor has entered insert or edit (its
// after-insert and after-edit events, ahead of handlers already there) and
// disabled again after post and cancel. A refused operation runs no
// after-event, so it never enables them.
class EditStateButtons : public QObject {
    Q_OBJECT
public:
    explicit EditStateButtons(TableCursor& cursor, QObject* parent = nullptr);

    void add(QWidget* widget);
    void add(QAction* action);
    void add(const QList<QWidget*>& widgets);
    bool isActive() const { return m_active; }

private:
    void setActive(bool active);

    QList<QPointer<QWidget>> m_widgets;
    QList<QPointer<QAction>> m_actions;
    bool m_active = false;
};

} // namespace torvel
