#pragma once

#include "ScreenTable.h"

#include "screens/QueryDefinition.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

class QTabWidget;

namespace torvel {

class LocalPageView;
class LoginSession;
class MessageTable;
class ProductInfoWindow;
class ProductionDataModule;
class UsersScreen;

// The program's working window: one tab widget of seven panels, each with the
// tabs of its screens. On its first show it loads the two local web pages,
// opens the user maintenance to the administrator, shows the product
// information, applies the interface language and fills the rights grid's
// level list (in that order, so the list offers the texts the guards
// compare). MsgLangRes is lent by the start-up, which needs it before this
// window exists (the record guards read it).
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(ProductionDataModule& module, const LoginSession& session, MessageTable& messages,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    ProductionDataModule& module() const { return m_module; }
    MessageTable& messages() const { return m_messages; }   // MsgLangRes

    QTabWidget* panels() const { return m_panels; }
    QTabWidget* panelPages(Panel panel) const;
    QWidget* screenWidget(const QString& objectName) const;
    UsersScreen* usersScreen() const { return m_usersScreen; }
    LocalPageView* calendarView() const { return m_calendarView; }
    LocalPageView* tasksView() const { return m_tasksView; }
    ProductInfoWindow* productInfoWindow() const;

    // The About box, modal on this window (the Work Orders toolbar's "About").
    void showAbout();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createPanels();
    // A query screen opened a record: its entry screen comes to the front.
    void showRecordScreen(RecordTarget target);
    void connectAboutActions();
    void showWebPages();
    void showProductInfo();
    void applyLanguage();
    void fillAuthorityChoices();

    ProductionDataModule& m_module;
    const LoginSession& m_session;
    MessageTable& m_messages;
    QTabWidget* m_panels = nullptr;
    QMap<Panel, QTabWidget*> m_pages;
    bool m_gridTextsReplaced = false;
    UsersScreen* m_usersScreen = nullptr;
    LocalPageView* m_calendarView = nullptr;
    LocalPageView* m_tasksView = nullptr;
    QPointer<ProductInfoWindow> m_productInfo;
    bool m_shown = false;
};

} // namespace torvel
