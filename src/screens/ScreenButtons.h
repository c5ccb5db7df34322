#pragma once

#include <QString>
#include <functional>

class QAction;
class QToolButton;
class QWidget;

namespace torvel {

// The small buttons of the record screens beside their grids and pictures,
// and the way their steps run.
namespace ScreenButtons {

// A text button that starts disabled (the screen's edit-state set enables it)
// and takes the focus like any field.
QToolButton* lineButton(QWidget* parent, const QString& objectName, const QString& caption, const QString& toolTip);

// Runs a button's step at the window boundary: database errors are shown.
void connectStep(QToolButton* button, std::function<void()> step);
void connectStep(QAction* action, std::function<void()> step);

} // namespace ScreenButtons

} // namespace torvel
