/*
 * Makes the small, initially disabled tool buttons of the record screens, and wires button and
 * action steps so they run through the error boundary.
 */
#include "ScreenButtons.h"

#include "widgets/ErrorBoundary.h"

#include <QAction>
#include <QToolButton>

namespace torvel::ScreenButtons {

QToolButton* lineButton(QWidget* parent, const QString& objectName, const QString& caption, const QString& toolTip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setEnabled(false);
    return button;
}

void connectStep(QToolButton* button, std::function<void()> step)
{
    // The button is the connection's context, so the connection ends with it; the step is moved
    // into the lambda.
    QObject::connect(button, &QToolButton::clicked, button, [step = std::move(step)] { runAtBoundary(step); });
}

void connectStep(QAction* action, std::function<void()> step)
{
    QObject::connect(action, &QAction::triggered, action, [step = std::move(step)] { runAtBoundary(step); });
}

} // namespace torvel::ScreenButtons
