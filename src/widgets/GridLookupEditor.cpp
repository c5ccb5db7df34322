/*
 * A line edit for lookup cells that completes as the user types. Each edit clears any earlier pick
 * and restarts a single-shot timer; when it fires, the items are asked for matches, which are
 * shown in a QCompleter popup. Picking a match records its code and name and emits chosen.
 * choice() turns the final text into a code: by the remembered pick, an exact code lookup, or a
 * case-insensitive match on code and then on name.
 */
#include "GridLookupEditor.h"

#include "ErrorBoundary.h"
#include "LookupCompletionModel.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace torvel {

GridLookupEditor::GridLookupEditor(GridLookupItems items, QWidget* parent)
    : QLineEdit(parent),
      m_items(std::move(items)),
      m_model(new LookupCompletionModel([this](const QString& fragment) { return m_items.matching(fragment); }, this)),
      m_completer(new QCompleter(this)),
      m_typing(new QTimer(this))
{
    setObjectName(QStringLiteral("lookupEditor"));
    setFrame(false);
    m_completer->setModel(m_model);
    // Unfiltered completion shows every row of the model as it is, and setWidget lets findMatches
    // open the popup itself.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCompletionRole(Qt::EditRole);
    m_completer->setMaxVisibleItems(10);
    // Driven here, not by the line edit: the list is already the matches.
    m_completer->setWidget(this);
    m_typing->setSingleShot(true);
    m_typing->setInterval(TypingPauseMs);
    connect(m_typing, &QTimer::timeout, this, &GridLookupEditor::findMatches);
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Any typing discards an earlier pick, so a name edited after choosing is resolved again.
        m_chosen.reset();
        m_typing->start();
    });
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this, &GridLookupEditor::choose);
}

void GridLookupEditor::showName(const QString& name)
{
    m_chosen.reset();
    setText(name);
    selectAll();
}

QAbstractItemView* GridLookupEditor::matchesView() const { return m_completer->popup(); }

void GridLookupEditor::findMatches()
{
    const QString fragment = text().trimmed();
    const bool found = runAtBoundary([&] { m_model->find(fragment); });
    // The popup shows only if the search did not fail, found something, and the editor still has
    // focus when the timer fires.
    if (found && m_model->rowCount() > 0 && hasFocus()) {
        // Code and name side by side need more room than a name column has.
        QAbstractItemView* view = m_completer->popup();
        const int wanted = view->sizeHintForColumn(0) + view->verticalScrollBar()->sizeHint().width()
                           + 2 * view->frameWidth();
        // The wanted width is clamped between the editor's width and MostPopupWidth, or the larger
        // of the two if MostPopupWidth is smaller. For example, an editor 120 wide whose matches
        // want 500 gets 500, unless MostPopupWidth is below that.
        m_completer->complete(QRect(0, 0, std::clamp(wanted, width(), std::max(width(), MostPopupWidth)), height()));
    } else {
        m_completer->popup()->hide();
    }
}

void GridLookupEditor::choose(const QModelIndex& index)
{
    m_chosen = GridLookupItem{index.data(LookupCompletionModel::CodeRole), index.data(Qt::EditRole).toString()};
    setText(m_chosen->name);
    emit chosen();
}

GridLookupEditor::Choice GridLookupEditor::choice() const
{
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        // Empty text is a valid choice with a null code, which clears the key field.
        return {true, QVariant()};
    }
    // The remembered pick counts only while the text still equals its name.
    if (m_chosen && m_chosen->name == typed) {
        return {true, m_chosen->code};
    }
    // An exact code lookup comes first. Then, among the matches for the text, a code and after
    // that a name equal to it ignoring case; if none fits, the default Choice is returned.
    if (const std::optional<GridLookupItem> exact = m_items.byCode(typed)) {
        return {true, exact->code};
    }
    const QList<GridLookupItem> matches = m_items.matching(typed);
    for (const GridLookupItem& item : matches) {
        if (item.code.toString().compare(typed, Qt::CaseInsensitive) == 0) {
            return {true, item.code};
        }
    }
    for (const GridLookupItem& item : matches) {
        if (item.name.compare(typed, Qt::CaseInsensitive) == 0) {
            return {true, item.code};
        }
    }
    return {};
}

} // namespace torvel
