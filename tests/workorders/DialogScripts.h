#pragma once

#include "lookups/LookupDialog.h"
#include "lookups/TTarihLookUp.h"
#include "widgets/DataGrid.h"
#include "widgets/GridSourceModel.h"
#include "widgets/MonthCalendar.h"
#include "widgets/QueryResultModel.h"
#include "dataset/TableCursor.h"

#include <QDialog>

namespace torvel::test {

// The source row of a lookup dialog's list whose field holds value; -1 when none.
inline int rowWith(LookupDialog& dialog, const QString& field, const QVariant& value)
{
    if (TableCursor* cursor = dialog.cursor()) {
        for (int row = 0; row < cursor->rowCount(); ++row) {
            if (cursor->valueAt(row, field).toString() == value.toString()) {
                return row;
            }
        }
        return -1;
    }
    auto* model = qobject_cast<QueryResultModel*>(dialog.grid().model());
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->value(row, field).toString() == value.toString()) {
            return row;
        }
    }
    return -1;
}

// A script step for ScriptedPrompter::onExec: double-clicks the row of a
// lookup list whose field holds value (or picks it with "Select").
inline std::function<int(QDialog&)> pick(const QString& field, const QVariant& value)
{
    return [field, value](QDialog& dialog) {
        auto* lookup = qobject_cast<LookupDialog*>(&dialog);
        if (!lookup) {
            return int(QDialog::Rejected);
        }
        const int row = rowWith(*lookup, field, value);
        if (row < 0) {
            return int(QDialog::Rejected);
        }
        lookup->grid().model()->setCurrentRow(row);
        if (lookup->definition().pickByDoubleClick) {
            emit lookup->grid().rowDoubleClicked(row);
        } else {
            lookup->chooseCurrentRow();
        }
        return lookup->result();
    };
}

// Leaves the date picker on a day and closes it.
inline std::function<int(QDialog&)> pickDate(const QDate& date)
{
    return [date](QDialog& dialog) {
        if (auto* picker = qobject_cast<TTarihLookUp*>(&dialog)) {
            picker->calendar().setSelectedDate(date);
        }
        return int(QDialog::Rejected);
    };
}

} // namespace torvel::test
