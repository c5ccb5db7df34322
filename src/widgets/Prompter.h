#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace torvel {

class DatabaseError;

// Every question or message to the user goes through here, so tests can
// answer with a script instead of a real modal loop. The program installs
// the real implementation; tests install a scripted one.
class Prompter {
public:
    enum class Icon { Information, Warning, Error };
    virtual ~Prompter() = default;

    virtual void message(const QString& text, Icon icon = Icon::Information, const QString& title = {}) = 0;
    // Yes/No question with a warning icon; true only for Yes.
    virtual bool confirm(const QString& text, const QString& title = {}) = 0;
    // A question with the given buttons (Save / Discard / Cancel, ...); the
    // button pressed, or the escape button when the box was closed.
    virtual QMessageBox::StandardButton ask(const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton, const QString& title = {}) = 0;
    // Runs a modal dialog and returns its result code (QDialog::Accepted...).
    virtual int exec(QDialog& dialog) = 0;
    // The standard error dialog: our message, the server's text, the statement behind "details".
    // A write refused because another workstation changed or deleted the
    // record offers the ways on instead (ConflictDialog).
    virtual void error(const DatabaseError& error);

    // What "Reconnect" does in the error dialog of a lost database
    // connection; the main window installs it (empty: no such button). It
    // throws DatabaseError when the server is still out of reach.
    static void setReconnect(std::function<void()> reconnect);
    // Runs the installed reconnect step; a failure is shown as an error.
    // True when connected again.
    static bool reconnect();

    static Prompter& current();
    // Installs a prompter (not owned); nullptr restores the real one.
    static void install(Prompter* prompter);
};

// The real thing: message boxes and modal loops.
class DialogPrompter : public Prompter {
public:
    void message(const QString& text, Icon icon, const QString& title) override;
    bool confirm(const QString& text, const QString& title) override;
    QMessageBox::StandardButton ask(const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton, const QString& title) override;
    int exec(QDialog& dialog) override;
    void error(const DatabaseError& error) override;
};

} // namespace torvel
