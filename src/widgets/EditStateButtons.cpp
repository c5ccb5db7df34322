/*
 * Keeps a set of widgets and actions enabled only while the given cursor is inserting or editing.
 * The constructor hooks the cursor's after-insert and after-edit events to enable them and its
 * after-post and after-cancel events to disable them.
 */
#include "EditStateButtons.h"

#include "dataset/TableCursor.h"

#include <QAction>
#include <QWidget>

namespace torvel {

EditStateButtons::EditStateButtons(TableCursor& cursor, QObject* parent) : QObject(parent)
{
    // The cursor's events outlive this object: the handlers hold a guard.
    const QPointer<EditStateButtons> self(this);
    const auto enable = [self] {
        if (self) {
            self->setActive(true);
        }
    };
    const auto disable = [self] {
        if (self) {
            self->setActive(false);
        }
    };
    cursor.afterInsert.prepend(enable);
    cursor.afterEdit.prepend(enable);
    cursor.afterPost.add(disable);
    cursor.afterCancel.add(disable);
}

// A control added later takes the current state at once, so one added during an edit starts
// enabled; a null control is ignored.
void EditStateButtons::add(QWidget* widget)
{
    if (widget) {
        m_widgets.append(widget);
        widget->setEnabled(m_active);
    }
}

void EditStateButtons::add(QAction* action)
{
    if (action) {
        m_actions.append(action);
        action->setEnabled(m_active);
    }
}

void EditStateButtons::add(const QList<QWidget*>& widgets)
{
    for (QWidget* widget : widgets) {
        add(widget);
    }
}

// A control destroyed since it was added leaves a null guard in its list, which is skipped here
// rather than removed.
void EditStateButtons::setActive(bool active)
{
    m_active = active;
    for (const auto& widget : std::as_const(m_widgets)) {
        if (widget) {
            widget->setEnabled(active);
        }
    }
    for (const auto& action : std::as_const(m_actions)) {
        if (action) {
            action->setEnabled(active);
        }
    }
}

} // namespace torvel
