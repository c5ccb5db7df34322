/*
 * Builds the ten toolbar actions for one DataSource's cursor from one table. Each entry gives an
 * action's kind, caption, the cursor method it calls and the rule that enables it. Triggering runs
 * the method under a wait cursor; Refresh first settles any pending edit with the user. A
 * DatabaseError is reported after the wait cursor is gone. The enabled state is recomputed
 * whenever the source changes state or record, and after each trigger.
 */
#include "DatasetActions.h"

#include "ConflictTexts.h"
#include "DatasetIcons.h"
#include "Prompter.h"

#include "dataset/DataSource.h"
#include "dataset/DatabaseError.h"

#include <QAction>
#include <QGuiApplication>
#include <optional>

namespace torvel {

namespace {

// operation is a member pointer called on the source's cursor; enabled decides the action's
// enabled state from the cursor alone.
struct ActionRule {
    DatasetActions::Kind kind;
    const char* caption;
    bool (TableCursor::*operation)();
    bool (*enabled)(const TableCursor&);
};

// Insert and Edit are allowed only when no edit is already open.
bool modifiableIdle(const TableCursor& c) { return c.isActive() && c.canModify() && !c.isEditing(); }

// The ten actions in toolbar order, with what they do and when they can be used.
const ActionRule Rules[] = {
    {DatasetActions::Kind::First, "First", &TableCursor::first,
     [](const TableCursor& c) { return c.isActive() && !c.atFirst(); }},
    {DatasetActions::Kind::Prior, "Prior", &TableCursor::prior,
     [](const TableCursor& c) { return c.isActive() && !c.atFirst(); }},
    {DatasetActions::Kind::Next, "Next", &TableCursor::next,
     [](const TableCursor& c) { return c.isActive() && !c.atLast(); }},
    {DatasetActions::Kind::Last, "Last", &TableCursor::last,
     [](const TableCursor& c) { return c.isActive() && !c.atLast(); }},
    {DatasetActions::Kind::Insert, "Insert", &TableCursor::insert, modifiableIdle},
    {DatasetActions::Kind::Delete, "Delete", &TableCursor::remove,
     [](const TableCursor& c) { return c.isActive() && c.canModify() && !c.isEmpty(); }},
    {DatasetActions::Kind::Edit, "Edit", &TableCursor::edit, modifiableIdle},
    {DatasetActions::Kind::Post, "Post", &TableCursor::post, [](const TableCursor& c) { return c.isEditing(); }},
    {DatasetActions::Kind::Cancel, "Cancel", &TableCursor::cancel, [](const TableCursor& c) { return c.isEditing(); }},
    {DatasetActions::Kind::Refresh, "Refresh", &TableCursor::refresh,
     [](const TableCursor& c) { return c.isActive(); }},
};

// The table is indexed by the kind's numeric value, so each entry must sit at the index of its
// Kind.
const ActionRule& ruleOf(DatasetActions::Kind kind) { return Rules[static_cast<size_t>(kind)]; }

// The window shows it is waiting while a statement runs (a lock held
// elsewhere may take a few seconds); gone before any message appears.
class BusyCursor {
public:
    // The destructor restores the cursor on every exit, including when the operation throws.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Refresh never stores a pending edit behind the user's back: he says
// whether to save it, drop it or go on editing. False when he goes on.
bool settlePendingEdit(TableCursor& cursor)
{
    // With no edit open there is nothing to settle, and the refresh goes ahead.
    if (!cursor.isEditing()) {
        return true;
    }
    // An edit with no changes is cancelled without asking.
    if (!cursor.isModified()) {
        return cursor.cancel();
    }
    const QMessageBox::StandardButton answer = Prompter::current().ask(
        ConflictTexts::text(ConflictTextKey::SaveBeforeRefresh),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        BusyCursor busy;
        // A failed post returns false and skips the refresh; a thrown error reaches trigger's
        // handler.
        return cursor.post();
    }
    if (answer == QMessageBox::Discard) {
        return cursor.cancel();
    }
    // Cancel, or closing the box, keeps editing, so the refresh is skipped.
    return false;
}

} // namespace

QList<DatasetActions::Kind> DatasetActions::allKinds()
{
    QList<Kind> kinds;
    for (const ActionRule& rule : Rules) {
        kinds.append(rule.kind);
    }
    return kinds;
}

// The Latin-1 caption from the table also forms the action's object name.
QString DatasetActions::caption(Kind kind) { return QString::fromLatin1(ruleOf(kind).caption); }

DatasetActions::DatasetActions(DataSource& source, const QString& setName, QObject* parent)
    : QObject(parent), m_source(&source), m_setName(setName)
{
    setObjectName(setName);
    for (const ActionRule& rule : Rules) {
        auto* action = new QAction(DatasetIcons::icon(rule.kind), caption(rule.kind), this);
        // For example, a set named "Orders" gives "OrdersNext" for the Next action.
        action->setObjectName(setName + caption(rule.kind));
        // No keyboard shortcuts are attached.
        action->setShortcuts({});
        action->setAutoRepeat(false);
        const Kind kind = rule.kind;
        // The kind is captured by value, so each action calls trigger with its own entry.
        connect(action, &QAction::triggered, this, [this, kind] { trigger(kind); });
        m_actions[static_cast<size_t>(rule.kind)] = action;
    }
    connect(&source, &DataSource::stateChanged, this, &DatasetActions::updateEnabling);
    connect(&source, &DataSource::currentChanged, this, &DatasetActions::updateEnabling);
    updateEnabling();
}

// The actions come back in Kind order, the order of m_actions.
QList<QAction*> DatasetActions::actions() const { return QList<QAction*>(m_actions.begin(), m_actions.end()); }

void DatasetActions::updateEnabling()
{
    for (const ActionRule& rule : Rules) {
        // With no source, every action is disabled.
        m_actions[static_cast<size_t>(rule.kind)]->setEnabled(m_source && rule.enabled(m_source->cursor()));
    }
}

void DatasetActions::trigger(Kind kind)
{
    if (!m_source) {
        return;
    }
    // The error is kept and shown after the try block, so the BusyCursor is already gone when the
    // message appears.
    std::optional<DatabaseError> failure;
    try {
        TableCursor& cursor = m_source->cursor();
        // Only Refresh depends on settlePendingEdit; every other kind runs its operation directly.
        if (kind != Kind::Refresh || settlePendingEdit(cursor)) {
            BusyCursor busy;
            (cursor.*ruleOf(kind).operation)();
        }
    } catch (const DatabaseError& error) {
        failure = error;
    }
    if (failure) {
        Prompter::current().error(*failure);
    }
    // Runs even when the operation failed or was skipped, so the buttons match the cursor's state
    // afterwards.
    updateEnabling();
}

} // namespace torvel
