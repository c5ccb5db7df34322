#pragma once

#include "GridLookupColumn.h"

#include <QLineEdit>
#include <optional>

class QAbstractItemView;
class QCompleter;
class QTimer;

namespace torvel {

class LookupCompletionModel;

// The cell editor of a lookup column that completes: the user types a code
// or part of a name, the first matches drop down as he types, and the entry
// he chooses, or the code or name he typed in full, is what the cell stores.
class GridLookupEditor : public QLineEdit {
    Q_OBJECT
public:
    // Pause in typing after which the matches are asked for.
    static constexpr int TypingPauseMs = 120;
    static constexpr int MostPopupWidth = 600;

    explicit GridLookupEditor(GridLookupItems items, QWidget* parent = nullptr);

    // Shows the row's name as it is; not a change.
    void showName(const QString& name);

    struct Choice {
        bool valid = false;
        QVariant code;   // null for an empty text
    };
    // What the text stands for: the entry chosen from the list; else the
    // entry whose code, then whose name, is the text (letter case ignored);
    // an empty text stands for no code. Throws DatabaseError.
    Choice choice() const;

    QAbstractItemView* matchesView() const;

signals:
    void chosen();   // an entry was chosen from the drop-down

private:
    void findMatches();
    void choose(const QModelIndex& index);

    GridLookupItems m_items;
    LookupCompletionModel* m_model;
    QCompleter* m_completer;
    QTimer* m_typing;
    std::optional<GridLookupItem> m_chosen;
};

} // namespace torvel
