/*
 * Builds and runs the login dialog: a frameless window with a product picture, an editable
 * user-name list filled from the users table, a password field, and login and exit buttons.
 * Translation waits for the first show, when the language from the local settings is applied to
 * the window's texts and to its message table. logIn hands the typed name and password to
 * LoginCheck, stores the session that results and accepts the dialog. A database error or a wrong
 * password leaves the dialog open for another try.
 */
#include "SplashForm.h"

#include "ProductPicture.h"

#include "access/LoginCheck.h"
#include "access/LoginDatabase.h"
#include "dataset/DatabaseError.h"
#include "texts/FormTranslator.h"
#include "texts/LanguageSettings.h"
#include "texts/ProductionMessages.h"
#include "widgets/DesktopAlert.h"
#include "widgets/Prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace torvel {

// The controls must exist before fillUserNames puts the user names into the combo box.
TSplashForm::TSplashForm(LoginDatabase& database, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_database(database), m_messages(loginMessages())
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("Torvel Production Control"));
    createControls();
    fillUserNames();
}

void TSplashForm::createControls()
{
    auto* picture = new ProductPicture(this);
    picture->setObjectName(QStringLiteral("ProductImage"));

    m_userName = new QComboBox(this);
    m_userName->setObjectName(QStringLiteral("UserNameCombo"));
    m_userName->setEditable(true);
    // With NoInsert, a typed name is used as it stands and never added to the list.
    m_userName->setInsertPolicy(QComboBox::NoInsert);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("PasswordEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));   // '*'
    auto* userLabel = new QLabel(QStringLiteral("User Name"), this);
    userLabel->setObjectName(QStringLiteral("UserNameLabel"));
    userLabel->setBuddy(m_userName);
    auto* passwordLabel = new QLabel(QStringLiteral("Password"), this);
    passwordLabel->setObjectName(QStringLiteral("PasswordLabel"));
    passwordLabel->setBuddy(m_password);

    m_loginButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QString(), this);
    m_loginButton->setObjectName(QStringLiteral("LoginButton"));
    m_loginButton->setToolTip(QStringLiteral("Log in"));
    m_loginButton->setIconSize(QSize(32, 32));
    // Being the default button, login is pressed by Enter in either field. Exit is kept from being
    // an auto-default, so Enter never closes the window.
    m_loginButton->setDefault(true);
    m_exitButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
    m_exitButton->setObjectName(QStringLiteral("ExitButton"));
    m_exitButton->setToolTip(QStringLiteral("Exit"));
    m_exitButton->setIconSize(QSize(32, 32));
    m_exitButton->setAutoDefault(false);
    connect(m_loginButton, &QPushButton::clicked, this, &TSplashForm::logIn);
    connect(m_exitButton, &QPushButton::clicked, this, &QDialog::reject);

    m_translatorLabel = new QLabel(this);
    m_translatorLabel->setObjectName(QStringLiteral("TranslatorLabel"));

    auto* fields = new QFormLayout;
    fields->addRow(userLabel, m_userName);
    fields->addRow(passwordLabel, m_password);
    auto* buttons = new QHBoxLayout;
    // A stretch factor of 1 gives the label all the spare width and pushes both buttons to the
    // right.
    buttons->addWidget(m_translatorLabel, 1);
    buttons->addWidget(m_loginButton);
    buttons->addWidget(m_exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(picture);
    auto* lower = new QVBoxLayout;
    lower->setContentsMargins(12, 4, 12, 0);
    lower->addLayout(fields);
    lower->addLayout(buttons);
    layout->addLayout(lower);
}

void TSplashForm::fillUserNames()
{
    TableCursor& users = m_database.authorityTable();
    QStringList names;
    for (int row = 0; row < users.rowCount(); ++row) {
        names.append(users.valueAt(row, u"UserName").toString());
    }
    m_userName->addItems(names);
    // No row stays selected and "Admin" stands in the field, whether or not such a user is in the
    // table.
    m_userName->setCurrentIndex(-1);
    m_userName->setEditText(QStringLiteral("Admin"));
}

void TSplashForm::showEvent(QShowEvent* event)
{
    // Only the first show translates and moves focus to the password field; a later show keeps the
    // texts and whatever focus the user left.
    if (!m_shown) {
        m_shown = true;
        applyLanguage();
        m_password->setFocus();
    }
    QDialog::showEvent(event);
}

void TSplashForm::applyLanguage()
{
    const LanguageSettings language(m_database.localSettings().language);
    // Without a translation, the built-in English texts stay.
    if (!language.isTranslated()) {
        return;
    }
    // Texts written back into the login window's file keep their blanks.
    FormTranslator(QStringLiteral("TSplashForm"), FormTranslator::WrittenTexts::Bracketed)
        .translateFile(*this, language.formsFile());
    // The message table is translated too, so the alerts that logIn shows use the chosen language.
    m_messages.translateFile(language.constantsFile(), QStringLiteral("TSplashForm"));
}

void TSplashForm::logIn()
{
    // Once a session exists, later calls change nothing, which keeps the session fixed.
    if (m_session) {
        return;
    }
    const LoginCheck check(m_database.connection(), m_messages);
    try {
        m_session = check.check(m_userName->currentText(), m_password->text());
    } catch (const DatabaseError& error) {
        Prompter::current().error(error);
        return;
    }
    // An empty result means the name and password did not match; the dialog stays open.
    if (!m_session) {
        DesktopAlert::popup(m_messages.text(msg::StrTitle), m_messages.text(msg::StrPasswordWrong), this);
        return;
    }
    accept();
}

} // namespace torvel
