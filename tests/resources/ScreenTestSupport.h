#pragma once

#include "lookups/LookupDialog.h"
#include "widgets/DataGrid.h"
#include "widgets/GridSourceModel.h"

#include <QAction>
#include <QDialog>
#include <QWidget>
#include <functional>

namespace torvel::test {

// A named child of a screen; the test fails loudly when a name is missing,
// since the language files depend on these names.
template <typename T>
T* named(const QWidget& screen, const QString& objectName)
{
    T* child = screen.findChild<T*>(objectName);
    if (!child) {
        qFatal("%s has no %s named %s", qPrintable(screen.objectName()), T::staticMetaObject.className(),
               qPrintable(objectName));
    }
    return child;
}

inline QAction* toolbarAction(const QWidget& screen, const QString& objectName)
{
    return named<QAction>(screen, objectName);
}

// A scripted answer to a lookup dialog: makes the row whose key is `key` current
// and chooses it, as a double-click would. An unknown key closes it unchosen.
inline std::function<int(QDialog&)> chooseInLookup(const QVariant& key, QString* initialCode = nullptr)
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

// The enabled state of each named widget of a screen.
inline QList<bool> enabledStates(const QWidget& screen, const QStringList& names)
{
    QList<bool> states;
    for (const QString& name : names) {
        states << named<QWidget>(screen, name)->isEnabled();
    }
    return states;
}

} // namespace torvel::test
