#pragma once

#include "screens/DetailLinesPage.h"
#include "widgets/GridLookupColumn.h"

namespace torvel {

// One detail tab of the feedback screen: an editable grid over a detail
// cursor with its drop-down name columns and initial sorting, and the add
// (upper) and remove (lower) glyph buttons at its right edge.
class FeedbackDetailTab : public DetailLinesPage {
    Q_OBJECT
public:
    struct LookupColumn {
        QString shownField;
        GridLookupColumn lookup;
    };
    struct Layout {
        QString name;                        // objectName prefix, e.g. "Move"
        QList<GridSourceModel::Column> columns;
        QList<LookupColumn> lookups;
        QString sortField;                   // sorted descending at first
        std::function<bool()> addRow;        // the add button's step
    };

    FeedbackDetailTab(TableCursor& rows, Layout layout, QWidget* parent = nullptr);
};

} // namespace torvel
