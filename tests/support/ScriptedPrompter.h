/*
 * Stands in as the program's prompter while it lives. Messages, questions and database errors are
 * recorded as text, and questions get the fixed answers confirmAnswer and askAnswer. Modal dialogs
 * go to onExec instead of a modal loop. Tests set the answers and onExec before the code under
 * test asks.
 */
#pragma once

#include "widgets/Prompter.h"

#include "dataset/DatabaseError.h"

#include <QDialog>
#include <QStringList>
#include <functional>

namespace torvel::test {

// Answers questions from a script and records everything it was shown.
// Installed for its lifetime.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter() { Prompter::install(this); }
    ~ScriptedPrompter() override { Prompter::install(nullptr); }

    void message(const QString& text, Icon, const QString&) override { messages.append(text); }
    bool confirm(const QString& text, const QString&) override
    {
        // confirm and ask append to the same list, so a test sees every question in the order it
        // was asked.
        questions.append(text);
        return confirmAnswer;
    }
    QMessageBox::StandardButton ask(const QString& text, QMessageBox::StandardButtons, QMessageBox::StandardButton,
                                    const QString&) override
    {
        questions.append(text);
        return askAnswer;
    }
    int exec(QDialog& dialog) override
    {
        dialogs.append(dialog.windowTitle());
        // With no script set, a dialog ends as Rejected, as if the user had cancelled it.
        return onExec ? onExec(dialog) : int(QDialog::Rejected);
    }
    void error(const DatabaseError& error) override { errors.append(error.userText()); }

    bool confirmAnswer = true;
    QMessageBox::StandardButton askAnswer = QMessageBox::Cancel;
    std::function<int(QDialog&)> onExec;
    QStringList messages;
    QStringList questions;
    QStringList dialogs;
    QStringList errors;
};

} // namespace torvel::test
