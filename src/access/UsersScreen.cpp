/*
 * Builds the Users tab. A toolbar carries the users dataset's actions plus List and Help, and a
 * group box holds name and password fields bound to the users data source over an editable grid of
 * the rights rows. All of it is hidden at construction and shown only through
 * setAdministratorControlsVisible(true). setAuthorityChoices turns the grid's Authority column
 * into a drop-down of the given levels. chooseFromList moves the users cursor to a name picked in
 * TUserLookup.
 */
#include "UsersScreen.h"

#include "TUserLookup.h"
#include "UserRightsHandlers.h"

#include "data/AccessData.h"
#include "data/ProductionDataModule.h"
#include "widgets/DataGrid.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DatasetActions.h"
#include "widgets/DatasetModel.h"
#include "widgets/DatasetToolbar.h"
#include "widgets/ErrorBoundary.h"
#include "widgets/GridLookupColumn.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace torvel {

UsersScreen::UsersScreen(ProductionDataModule& module, QWidget* parent) : QWidget(parent), m_module(module)
{
    setObjectName(QStringLiteral("UsersScreen"));
    auto* layout = new QVBoxLayout(this);
    // Both widgets must exist before they are added to the layout and before
    // setAdministratorControlsVisible touches them.
    createToolbar();
    createRightsGroup();
    layout->addWidget(m_toolbar);
    layout->addWidget(m_rightsGroup, 1);
    // Stays hidden until the main window decides the user is the administrator.
    setAdministratorControlsVisible(false);
}

void UsersScreen::createToolbar()
{
    m_toolbar = new DatasetToolbar(this);
    m_toolbar->setObjectName(QStringLiteral("UserToolBar"));
    // The actions work on AuthorityDS, the same source the name and password fields bind to.
    m_actions = new DatasetActions(*m_module.access().AuthorityDS, QStringLiteral("User"), this);
    m_toolbar->addDatasetActions(*m_actions);

    QAction* list = m_toolbar->addScreenAction(QStringLiteral("UserList"), QStringLiteral("List"));
    connect(list, &QAction::triggered, this, &UsersScreen::chooseFromList);
    m_toolbar->addScreenAction(QStringLiteral("UserHelp"), QStringLiteral("Help"));
}

void UsersScreen::createRightsGroup()
{
    AccessData& access = m_module.access();
    m_rightsGroup = new QGroupBox(QStringLiteral("User Rights"), this);
    m_rightsGroup->setObjectName(QStringLiteral("UserRightsGroupBox"));

    m_userNameEdit = new DataLineEdit(m_rightsGroup);
    m_userNameEdit->setObjectName(QStringLiteral("UserNameEdit"));
    m_userNameEdit->bind(*access.AuthorityDS, QStringLiteral("UserName"));
    // The user table holds longer names than the rights rows that must match them.
    m_userNameEdit->setMaxLength(UserRightsHandlers::userNameWidth(m_module));
    m_passwordEdit = new DataLineEdit(m_rightsGroup);
    m_passwordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));   // '*'
    m_passwordEdit->bind(*access.AuthorityDS, QStringLiteral("Password"));

    auto* userNameLabel = new QLabel(QStringLiteral("User Name"), m_rightsGroup);
    userNameLabel->setObjectName(QStringLiteral("UserNameLabel"));
    userNameLabel->setBuddy(m_userNameEdit);
    auto* passwordLabel = new QLabel(QStringLiteral("Password"), m_rightsGroup);
    passwordLabel->setObjectName(QStringLiteral("PasswordLabel"));
    passwordLabel->setBuddy(m_passwordEdit);

    // The grid model reads the rights cursor and shows only its ScreenName and Authority columns.
    m_rightsModel = new DatasetModel(*access.PCAuthorityDetailTable, this);
    m_rightsModel->setColumns({{QStringLiteral("ScreenName"), QStringLiteral("Function/Screen Name"), {}, {}},
                               {QStringLiteral("Authority"), QStringLiteral("Authority"), {}, {}}});
    m_rightsGrid = new DataGrid(m_rightsGroup);
    m_rightsGrid->setObjectName(QStringLiteral("AuthorityGrid"));
    m_rightsGrid->setModel(m_rightsModel);
    m_rightsGrid->setEditingEnabled(true);
    m_rightsGrid->setGroupByBoxVisible(false);
    m_rightsGrid->setGroupingEnabled(false);
    m_rightsGrid->setColumnsStretched(true);

    auto* fields = new QFormLayout;
    fields->addRow(userNameLabel, m_userNameEdit);
    fields->addRow(passwordLabel, m_passwordEdit);
    auto* layout = new QVBoxLayout(m_rightsGroup);
    layout->addLayout(fields);
    layout->addWidget(m_rightsGrid, 1);
}

void UsersScreen::setAdministratorControlsVisible(bool visible)
{
    m_toolbar->setVisible(visible);
    m_rightsGroup->setVisible(visible);
}

void UsersScreen::setAuthorityChoices(const QStringList& levels)
{
    // This copy serves authorityChoices(), and the lambda keeps its own copy, so a later call
    // replaces both.
    m_levels = levels;
    GridLookupColumn column;
    column.keyField = QStringLiteral("Authority");
    // One drop-down row for each level, so with three levels the list is three rows tall.
    column.dropDownRows = int(levels.size());
    // Items are built when the grid asks for them, and each level is both the stored key and the
    // shown text.
    column.items = [levels] {
        QList<GridLookupItem> items;
        for (const QString& level : levels) {
            items.append({level, level});
        }
        return items;
    };
    // The column is found by its field name, so the column order does not matter.
    m_rightsGrid->setLookupColumn(m_rightsGrid->columnOf(u"Authority"), column);
}

void UsersScreen::chooseFromList()
{
    // The list is read from the production database, not from the login connection.
    const QString userName = TUserLookup::pick(window(), m_module.productionDatabase());
    if (userName.isEmpty()) {
        return;
    }
    // The picked name is passed to locate, which moves the users cursor to that user.
    runAtBoundary([this, &userName] { m_module.access().AuthorityTable->locate(userName); });
}

} // namespace torvel
