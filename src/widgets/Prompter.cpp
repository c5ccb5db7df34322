#include "Prompter.h"

#include "dataset/DatabaseError.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace torvel {

namespace {
Prompter* installedPrompter = nullptr;

QString applicationTitle(const QString& title)
{
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}
} // namespace

Prompter& Prompter::current()
{
    static DialogPrompter realPrompter;
    return installedPrompter ? *installedPrompter : realPrompter;
}

void Prompter::install(Prompter* prompter) { installedPrompter = prompter; }

void Prompter::error(const DatabaseError& error) { message(error.userText(), Icon::Error); }

void DialogPrompter::message(const QString& text, Icon icon, const QString& title)
{
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical
                    : icon == Icon::Warning ? QMessageBox::Warning
                                            : QMessageBox::Information,
                    applicationTitle(title), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool DialogPrompter::confirm(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Warning, applicationTitle(title), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QMessageBox::StandardButton DialogPrompter::ask(const QString& text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton, const QString& title)
{
    QMessageBox box(QMessageBox::Question, applicationTitle(title), text, buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

int DialogPrompter::exec(QDialog& dialog) { return dialog.exec(); }

void DialogPrompter::error(const DatabaseError& error)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle({}), error.message().isEmpty() ? error.serverMessage() : error.message(),
                    QMessageBox::Ok, QApplication::activeWindow());
    if (!error.message().isEmpty() && !error.serverMessage().isEmpty()) {
        box.setInformativeText(error.serverMessage());
    }
    if (!error.statement().isEmpty()) {
        box.setDetailedText(error.statement());
    }
    box.exec();
}

} // namespace torvel
