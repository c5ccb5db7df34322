#pragma once

#include "support/LookupScripts.h"

#include <QAction>
#include <QWidget>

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
