#pragma once

#include "access/LoginSession.h"
#include "texts/MessageTable.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torvel {

class LoginDatabase;

// The login window: picks or takes a typed user name and a password, checks
// them against the users table and fixes the user's levels for the run. It
// ends accepted after a valid login and rejected by its exit button, Escape
// or the system's close keystroke.
class TSplashForm : public QDialog {
    Q_OBJECT
public:
    // database: connected and its tables open.
    explicit TSplashForm(LoginDatabase& database, QWidget* parent = nullptr);

    // Set once a login succeeded; never changed afterwards.
    const std::optional<LoginSession>& session() const { return m_session; }
    const MessageTable& messages() const { return m_messages; }

    QComboBox* userNameBox() const { return m_userName; }
    QLineEdit* passwordBox() const { return m_password; }
    QPushButton* loginButton() const { return m_loginButton; }
    QPushButton* exitButton() const { return m_exitButton; }

    void logIn();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void fillUserNames();
    void applyLanguage();

    LoginDatabase& m_database;
    MessageTable m_messages;
    std::optional<LoginSession> m_session;
    QComboBox* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_loginButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QLabel* m_translatorLabel = nullptr;
    bool m_shown = false;
};

} // namespace torvel
