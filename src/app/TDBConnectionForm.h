#pragma once

#include "ConnectionRepair.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace torvel {

class LanguageSettings;
class MessageTable;

// The connection wizard's window: the attach script to edit, the hidden login
// script, "Execute" and "CLOSE", and below the script what the runs printed
// and how they ended. Shown by ConnectionWizard only when the silent repair
// did not help.
class TDBConnectionForm : public QDialog {
    Q_OBJECT
public:
    TDBConnectionForm(ConnectionRepair& repair, const MessageTable& messages, QWidget* parent = nullptr);

    // Puts the language's texts on the window (section TDBConnectionForm).
    void translate(const LanguageSettings& language);

    // Adds what a run did to the output box.
    void showRun(ConnectionRepair::Step step, const ScriptRun& run);
    void showText(const QString& text);

    // "Execute": when ConnectionDB still cannot connect, runs the login
    // script, then the attach script as it stands in the script box. It
    // neither tries the connection again nor closes the window.
    void execute();

    QPlainTextEdit* scriptMemo() const { return m_scriptMemo; }
    QPlainTextEdit* loginMemo() const { return m_loginMemo; }
    QPlainTextEdit* outputMemo() const { return m_outputMemo; }
    QPushButton* executeButton() const { return m_executeButton; }
    QPushButton* closeButton() const { return m_closeButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    static QStringList linesOf(const QPlainTextEdit& memo);

    ConnectionRepair& m_repair;
    const MessageTable& m_messages;
    QPlainTextEdit* m_scriptMemo = nullptr;
    QPlainTextEdit* m_loginMemo = nullptr;
    QPlainTextEdit* m_outputMemo = nullptr;
    QPushButton* m_executeButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    bool m_centred = false;
};

} // namespace torvel
