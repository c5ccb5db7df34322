#pragma once

#include <QString>
#include <functional>
#include <span>

class QWidget;

namespace torvel {

class ProductionDataModule;

// The seven panels of the main window, in tab order.
enum class Panel { WorkOrders, WorkshopControl, OperationsPlan, WorkCenters, Calendar, Tasks, Descriptions };

struct PanelEntry {
    Panel panel;
    QString caption;
    QString objectName;       // the panel's page in the main tab widget
    QString pagesObjectName;  // its own tab widget (empty for the web-view panels)
};

using ScreenFactory = std::function<QWidget*(ProductionDataModule& module, QWidget* parent)>;

struct ScreenEntry {
    Panel panel;
    QString caption;      // the tab's title
    QString objectName;   // the screen widget's name
    ScreenFactory create;
};

std::span<const PanelEntry> mainPanels();
// Every tab of the record and query screens, panel by panel, in tab order.
std::span<const ScreenEntry> mainScreens();

} // namespace torvel
