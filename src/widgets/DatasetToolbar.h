#pragma once

#include "DatasetActions.h"

#include <QToolBar>

namespace torvel {

// A record screen's toolbar: the dataset actions of one set first (picture
// above caption), then whatever the screen appends ("List", "Help", ...).
class DatasetToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit DatasetToolbar(QWidget* parent = nullptr);

    // Adds the chosen actions of the set, in the standard order.
    void addDatasetActions(const DatasetActions& actions,
                           const QList<DatasetActions::Kind>& kinds = DatasetActions::allKinds());
    // Appends one of the screen's own buttons ("List", "Print", "Help",
    // "About", ...) with the picture of its caption; its button is named
    // objectName + "Button".
    QAction* addScreenAction(const QString& objectName, const QString& caption);
};

} // namespace torvel
