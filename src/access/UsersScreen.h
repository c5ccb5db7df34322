#pragma once

#include <QStringList>
#include <QWidget>

class QGroupBox;

namespace torvel {

class DataGrid;
class DataLineEdit;
class DatasetActions;
class DatasetModel;
class DatasetToolbar;
class ProductionDataModule;

// The "Users" tab: the user maintenance (toolbar, user fields and the rights
// grid). It starts with its controls hidden; the main window shows them for
// the administrator.
class UsersScreen : public QWidget {
    Q_OBJECT
public:
    explicit UsersScreen(ProductionDataModule& module, QWidget* parent = nullptr);

    void setAdministratorControlsVisible(bool visible);
    // The levels offered by the "Authority" column, in list order.
    void setAuthorityChoices(const QStringList& levels);
    const QStringList& authorityChoices() const { return m_levels; }

    DatasetToolbar* toolbar() const { return m_toolbar; }
    QGroupBox* rightsGroup() const { return m_rightsGroup; }
    DataGrid* rightsGrid() const { return m_rightsGrid; }
    DatasetActions* actions() const { return m_actions; }

    // "List": pick a user and move to that user.
    void chooseFromList();

private:
    void createToolbar();
    void createRightsGroup();

    ProductionDataModule& m_module;
    DatasetToolbar* m_toolbar = nullptr;
    DatasetActions* m_actions = nullptr;
    QGroupBox* m_rightsGroup = nullptr;
    DataLineEdit* m_userNameEdit = nullptr;
    DataLineEdit* m_passwordEdit = nullptr;
    DatasetModel* m_rightsModel = nullptr;
    DataGrid* m_rightsGrid = nullptr;
    QStringList m_levels;
};

} // namespace torvel
