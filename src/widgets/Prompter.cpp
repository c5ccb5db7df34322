/*
 * Implements the prompt layer. A process-wide pointer selects either an installed prompter or a
 * lazily created DialogPrompter, and every call goes through current(). DialogPrompter shows
 * QMessageBoxes parented to the active window, uses the application's display name as the default
 * title, and widens each box with giveRoomForTitle. Database errors are first offered to
 * ConflictDialog, and a message is shown only when it declines. The reconnect step is one shared
 * function object: setReconnect stores it, and reconnect() and the Reconnect button of a
 * lost-connection error both use it.
 */
#include "Prompter.h"

#include "ConflictDialog.h"

#include "dataset/DatabaseError.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QSpacerItem>
#include <QMessageBox>
#include <QPushButton>

namespace torvel {

namespace {
Prompter* installedPrompter = nullptr;
// Function-local static, created on first use.
std::function<void()>& reconnectStep()
{
    static std::function<void()> step;
    return step;
}
constexpr int MinimumMessageWidth = 360;

QString applicationTitle(const QString& title)
{
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

// A message box is as wide as its text; a short text would cut the title
// ("Torvel ...ontrol"). The box's own grid takes a spacer as wide as the
// title needs, within reason.
void giveRoomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        return;
    }
    // Takes the title's advance plus 160, bounded to 360..720. Example: a title 100 wide gives
    // 260, which is raised to 360.
    const int titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 160;
    const int width = qBound(MinimumMessageWidth, titleWidth, 2 * MinimumMessageWidth);
    // The spacer goes in a new bottom row spanning all columns, so it only sets a minimum width;
    // the grid takes ownership of it.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
} // namespace

Prompter& Prompter::current()
{
    // Created on the first call and kept until exit. installedPrompter, when set, takes its place.
    static DialogPrompter realPrompter;
    return installedPrompter ? *installedPrompter : realPrompter;
}

void Prompter::install(Prompter* prompter) { installedPrompter = prompter; }

void Prompter::setReconnect(std::function<void()> reconnect) { reconnectStep() = std::move(reconnect); }

bool Prompter::reconnect()
{
    if (!reconnectStep()) {
        return false;
    }
    try {
        reconnectStep()();
        return true;
    } catch (const DatabaseError& error) {
        // A failed try is reported through current(). With DialogPrompter, a new lost-connection
        // error can offer Reconnect again.
        current().error(error);
        return false;
    }
}

void Prompter::error(const DatabaseError& error)
{
    if (ConflictDialog::offer(error)) {
        return;
    }
    const QString text = ConflictDialog::message(error);
    // The server's text goes on its own line, unless it is empty or the same as our message.
    message(error.serverMessage().isEmpty() || error.serverMessage() == text ? text
                                                                              : text + QLatin1Char('\n') + error.serverMessage(),
            Icon::Error);
}

void DialogPrompter::message(const QString& text, Icon icon, const QString& title)
{
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical
                    : icon == Icon::Warning ? QMessageBox::Warning
                                            : QMessageBox::Information,
                    applicationTitle(title), text, QMessageBox::Ok, QApplication::activeWindow());
    giveRoomForTitle(box);
    box.exec();
}

bool DialogPrompter::confirm(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Warning, applicationTitle(title), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    giveRoomForTitle(box);
    return box.exec() == QMessageBox::Yes;
}

QMessageBox::StandardButton DialogPrompter::ask(const QString& text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton, const QString& title)
{
    QMessageBox box(QMessageBox::Question, applicationTitle(title), text, buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    giveRoomForTitle(box);
    return QMessageBox::StandardButton(box.exec());
}

int DialogPrompter::exec(QDialog& dialog) { return dialog.exec(); }

void DialogPrompter::error(const DatabaseError& error)
{
    if (ConflictDialog::offer(error)) {
        return;
    }
    const QString text = ConflictDialog::message(error);
    // Uses our message when there is one, otherwise the server's text.
    QMessageBox box(QMessageBox::Critical, applicationTitle({}), text.isEmpty() ? error.serverMessage() : text,
                    QMessageBox::Ok, QApplication::activeWindow());
    // Tests the error's own message, not the composed text. The server's text is added below only
    // when the error has both.
    if (!error.message().isEmpty() && !error.serverMessage().isEmpty()) {
        box.setInformativeText(error.serverMessage());
    }
    if (!error.statement().isEmpty()) {
        box.setDetailedText(error.statement());
    }
    // After a lost server the user connects again from here; what he typed
    // is still in the record, and Post stores it.
    QPushButton* reconnectButton = nullptr;
    if (error.connectionLost() && reconnectStep()) {
        reconnectButton = box.addButton(QStringLiteral("Reconnect"), QMessageBox::AcceptRole);
        box.setDefaultButton(reconnectButton);
    }
    giveRoomForTitle(box);
    box.exec();
    // Closing the box any other way leaves the connection as it is.
    if (reconnectButton && box.clickedButton() == reconnectButton) {
        reconnect();
    }
}

} // namespace torvel
