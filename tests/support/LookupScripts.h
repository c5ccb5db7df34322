#pragma once

#include "dataset/TableCursor.h"
#include "lookups/LookupDialog.h"
#include "lookups/TTarihLookUp.h"
#include "widgets/DataGrid.h"
#include "widgets/GridSourceModel.h"
#include "widgets/MonthCalendar.h"
#include "widgets/QueryResultModel.h"

#include <QDialog>
#include <functional>
#include <memory>

// Script steps for ScriptedPrompter::onExec that answer the lookup dialogs
// and the date picker as a user would, without a modal loop.
namespace torvel::test {

using DialogScript = std::function<int(QDialog&)>;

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

// Double-clicks the row of a lookup list whose field holds value (or picks it
// with "Select"). A dialog that is no lookup, or no such row, closes unchosen.
inline DialogScript pick(const QString& field, const QVariant& value)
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

// Makes the row whose key is `key` current and chooses it, as a double-click
// would; an unknown key closes the dialog unchosen. Records the code the
// dialog was opened on when asked to. Anything but a lookup dialog is fatal.
inline DialogScript chooseInLookup(const QVariant& key, QString* initialCode = nullptr)
{
    return [key, initialCode](QDialog& dialog) {
        auto* lookup = qobject_cast<LookupDialog*>(&dialog);
        if (!lookup) {
            qFatal("not a lookup dialog: %s", qPrintable(dialog.objectName()));
        }
        if (initialCode) {
            *initialCode = lookup->initialCode();
        }
        GridSourceModel* model = lookup->grid().model();
        const int keyColumn = model->columnOf(lookup->definition().keyField);
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->valueAt(row, keyColumn).toString() == key.toString() && model->setCurrentRow(row)) {
                lookup->chooseCurrentRow();
                return int(QDialog::Accepted);
            }
        }
        return int(QDialog::Rejected);
    };
}

// Leaves the date picker on a day and closes it.
inline DialogScript pickDate(const QDate& date)
{
    return [date](QDialog& dialog) {
        if (auto* picker = qobject_cast<TTarihLookUp*>(&dialog)) {
            picker->calendar().setSelectedDate(date);
        }
        return int(QDialog::Rejected);
    };
}

// Runs the script steps in order, one per dialog shown; dialogs beyond the
// script (or an empty step) close unchosen.
inline DialogScript inOrder(QList<DialogScript> steps)
{
    auto remaining = std::make_shared<QList<DialogScript>>(std::move(steps));
    return [remaining](QDialog& dialog) {
        if (remaining->isEmpty()) {
            return int(QDialog::Rejected);
        }
        auto step = remaining->takeFirst();
        return step ? step(dialog) : int(QDialog::Rejected);
    };
}

} // namespace torvel::test
