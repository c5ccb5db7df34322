/*
 * A fixed, non-floating toolbar with the caption under each 24×24 picture. Dataset actions are
 * added in the standard order, and screen buttons are appended with a standard style icon chosen
 * by exact caption.
 */
#include "DatasetToolbar.h"

#include <QAction>
#include <QStyle>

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
    // Iterating allKinds, not kinds, keeps the standard order whatever order the caller lists. A
    // kind listed twice is added once.
    for (const DatasetActions::Kind kind : DatasetActions::allKinds()) {
        if (kinds.contains(kind)) {
            addAction(actions.action(kind));
        }
    }
}

QAction* DatasetToolbar::addScreenAction(const QString& objectName, const QString& caption)
{
    static const std::pair<const char*, QStyle::StandardPixmap> pictures[] = {
        {"List", QStyle::SP_FileDialogDetailedView}, {"Print", QStyle::SP_DialogSaveButton},
        {"Help", QStyle::SP_DialogHelpButton},       {"About", QStyle::SP_MessageBoxInformation},
        {"BOM", QStyle::SP_DirOpenIcon},             {"Route", QStyle::SP_ArrowForward},
    };
    QAction* action = addAction(caption);
    // The caption must equal a table entry exactly and case-sensitively; any other caption gets a
    // button with no picture.
    for (const auto& [name, pixmap] : pictures) {
        if (caption == QLatin1String(name)) {
            action->setIcon(style()->standardIcon(pixmap));
        }
    }
    action->setObjectName(objectName);
    // widgetForAction finds the button the toolbar made for this action, so it can be found under
    // objectName + "Button".
    if (QWidget* button = widgetForAction(action)) {
        button->setObjectName(objectName + QStringLiteral("Button"));
    }
    return action;
}

} // namespace torvel
