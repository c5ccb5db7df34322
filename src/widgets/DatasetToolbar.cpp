#include "DatasetToolbar.h"

#include <QAction>

namespace torvel {

DatasetToolbar::DatasetToolbar(QWidget* parent) : QToolBar(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
}

void DatasetToolbar::addDatasetActions(const DatasetActions& actions, const QList<DatasetActions::Kind>& kinds)
{
    for (const DatasetActions::Kind kind : DatasetActions::allKinds()) {
        if (kinds.contains(kind)) {
            addAction(actions.action(kind));
        }
    }
}

} // namespace torvel
