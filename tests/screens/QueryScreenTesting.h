/*
 * Helpers that drive a QueryScreen through Qt Test input events rather than by calling its slots.
 * A filter is found by its object name in the screen's definition, and that position picks the box
 * that typeInto replaces the text of. pressQuery clicks the screen's button, resultColumn reads
 * one field of every held row, and doubleClickGridRow clicks a row of the grid's view model.
 */
#pragma once

#include "screens/QueryScreen.h"
#include "widgets/DataGrid.h"
#include "widgets/GridTreeView.h"
#include "widgets/GridViewModel.h"
#include "widgets/QueryResultModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace torvel::test {

// Drives a query screen as a person does: types into the boxes, presses
// "Query", double-clicks a row.
inline int filterIndex(const QueryScreen& screen, const QString& objectName)
{
    const QList<QueryFilter>& filters = screen.definition().filters;
    for (int i = 0; i < filters.size(); ++i) {
        if (filters.at(i).objectName == objectName) {
            return i;
        }
    }
    // No filter with that object name gives -1.
    return -1;
}

inline void typeInto(QueryScreen& screen, const QString& objectName, const QString& text)
{
    QWidget* box = screen.filterBox(filterIndex(screen, objectName));
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        // An editable combo box takes its text through its line edit; select-all then Delete
        // empties it first, so the text replaces the old value instead of being appended, and an
        // empty text leaves the box empty.
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo->lineEdit(), text);
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(box);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline void pressQuery(QueryScreen& screen) { QTest::mouseClick(screen.queryButton(), Qt::LeftButton); }

// One column of the result, as texts, sorted (the statements have no order).
inline QStringList resultColumn(const QueryScreen& screen, const QString& field)
{
    QStringList values;
    const QueryResultModel& result = *screen.result();
    for (int row = 0; row < result.rowCount(); ++row) {
        values << result.value(row, field).toString();
    }
    // Sorting makes the list comparable whatever order the query returned the rows in.
    std::sort(values.begin(), values.end());
    return values;
}

// The grid's row shown at viewRow, double-clicked.
inline void doubleClickGridRow(DataGrid& grid, int viewRow)
{
    const QModelIndex index = grid.viewModel()->index(viewRow, 0);
    const QRect cell = grid.view()->visualRect(index);
    // Both clicks land at the centre of the row's first column, in viewport coordinates, with a
    // single click before the double-click as a real mouse gives.
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace torvel::test
