/*
 * Builds the main window's two tab levels from the panel and screen tables, wraps every screen in
 * a scroll area and hooks up the screens that need the window: the BOM action, the query screens'
 * record links and the work-order About. Setup that depends on the login, the web pages and the
 * language waits for the first show. The destructor removes the process-wide hooks this window
 * installed: the prompter's reconnect and, when the language replaced them, the grid, entry,
 * report and Qt texts. Closing asks first about records still being edited.
 */
#include "MainForm.h"

#include "AboutBox.h"
#include "AppLocale.h"
#include "LocalPageView.h"
#include "PendingEdits.h"
#include "ProductInfoWindow.h"

#include "access/LoginSession.h"
#include "access/UsersScreen.h"
#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "dataset/AliasFile.h"
#include "dataset/DatabaseError.h"
#include "dataset/ProgramPaths.h"
#include "engineering/PartBomScreen.h"
#include "engineering/TBOMTreeForm.h"
#include "reporting/ReportTexts.h"
#include "screens/QueryScreen.h"
#include "texts/DialogLanguage.h"
#include "texts/FormTranslator.h"
#include "texts/LanguageSettings.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"
#include "texts/QtTranslations.h"
#include "widgets/EntryTexts.h"
#include "widgets/GridTexts.h"
#include "widgets/Prompter.h"
#include "workorders/WorkOrderScreen.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>

namespace torvel {

TMainForm::TMainForm(ProductionDataModule& module, const LoginSession& session, MessageTable& messages,
                     QWidget* parent)
    : QMainWindow(parent), m_module(module), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Torvel Production Control Software 2.0"));
    // Done before createPanels, so any QLocale() the screens build follows the system's date
    // formats.
    AppLocale::adoptSystemFormats();
    m_module.lookups().setErrorHandler([](const DatabaseError& error) { Prompter::current().error(error); });
    // The lambda captures this; the destructor clears it, so the prompter is not left calling a
    // destroyed window.
    Prompter::setReconnect([this] { m_module.productionDatabase().reconnect(); });
    createPanels();
    connectAboutActions();
    // "BOM" opens the tree of the part the parts screen shows.
    for (PartBomScreen* screen : findChildren<PartBomScreen*>()) {
        connect(screen->bomAction(), &QAction::triggered, this, [this] {
            const QString code = m_module.engineering().PartTable->value(u"StockCode").toString();
            TBOMTreeForm::open(m_module, m_messages, code, this);
        });
    }

    // Centres the 866 by 701 frame on the primary screen's free area; without a primary screen the
    // window stays where Qt places it.
    resize(866, 701);
    if (const QScreen* display = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(display->availableGeometry().center());
        move(frame.topLeft());
    }
}

TMainForm::~TMainForm()
{
    Prompter::setReconnect({});
    // The window has no parent, so Qt does not delete it with this one; the QPointer is null if it
    // is already gone.
    delete m_productInfo;
    // Only applyLanguage installs these; the providers capture a pointer to m_messages, so they
    // are removed with the window.
    if (m_gridTextsReplaced) {
        GridTexts::setProvider({});
        EntryTexts::setProvider({});
        ReportTexts::remove();
        QtTranslations::remove();
    }
}

void TMainForm::createPanels()
{
    m_panels = new QTabWidget(this);
    m_panels->setObjectName(QStringLiteral("MainPanels"));
    setCentralWidget(m_panels);
    for (const PanelEntry& entry : mainPanels()) {
        QWidget* page = nullptr;
        // Calendar and Tasks become web views, not tab widgets, so they get no m_pages entry and
        // panelPages() returns null for them.
        if (entry.panel == Panel::Calendar || entry.panel == Panel::Tasks) {
            auto* view = new LocalPageView(m_panels);
            (entry.panel == Panel::Calendar ? m_calendarView : m_tasksView) = view;
            page = view;
        } else {
            auto* pages = new QTabWidget(m_panels);
            pages->setObjectName(entry.pagesObjectName);
            m_pages.insert(entry.panel, pages);
            page = pages;
        }
        // An entry with a pages object name has already named its tab widget; the others give
        // their page the panel's object name.
        if (entry.pagesObjectName.isEmpty()) {
            page->setObjectName(entry.objectName);
        }
        m_panels->addTab(page, entry.caption);
    }
    for (const ScreenEntry& entry : mainScreens()) {
        // Uses the tab widgets made in the first loop, so panels must exist before their screens.
        QTabWidget* pages = m_pages.value(entry.panel);
        QWidget* screen = entry.create(m_module, pages);
        screen->setObjectName(entry.objectName);
        // A screen wider than the window scrolls instead of widening it.
        auto* scroller = new QScrollArea(pages);
        scroller->setObjectName(entry.objectName + QStringLiteral("Scroller"));
        scroller->setFrameShape(QFrame::NoFrame);
        // A resizable scroller stretches the screen to its width and scrolls only when the
        // screen's minimum size is larger.
        scroller->setWidgetResizable(true);
        scroller->setWidget(screen);
        pages->addTab(scroller, entry.caption);
        // Kept for showEvent and fillAuthorityChoices; if several users screens existed, the last
        // one would be kept.
        if (auto* users = qobject_cast<UsersScreen*>(screen)) {
            m_usersScreen = users;
        }
        if (auto* query = qobject_cast<QueryScreen*>(screen)) {
            query->setMessages(&m_messages);
            connect(query, &QueryScreen::recordOpened, this, &TMainForm::showRecordScreen);
        }
    }
}

void TMainForm::showRecordScreen(RecordTarget target)
{
    const bool workOrder = target == RecordTarget::WorkOrder;
    QTabWidget* pages = m_pages.value(workOrder ? Panel::WorkOrders : Panel::WorkshopControl);
    const QString screen = workOrder ? QStringLiteral("WorkOrderScreen") : QStringLiteral("LaborFeedbackScreen");
    // Finds the scroller by the name createPanels gave it, e.g. "WorkOrderScreenScroller"; with no
    // such panel or scroller the current tab stays.
    if (QWidget* scroller = pages ? pages->findChild<QWidget*>(screen + QStringLiteral("Scroller")) : nullptr) {
        pages->setCurrentWidget(scroller);
    }
}

QTabWidget* TMainForm::panelPages(Panel panel) const
{
    return m_pages.value(panel);
}

ProductInfoWindow* TMainForm::productInfoWindow() const
{
    return m_productInfo;
}

QWidget* TMainForm::screenWidget(const QString& objectName) const
{
    // Searches every level below the panels, so any screen or scroller is found by object name;
    // null when none matches.
    return m_panels->findChild<QWidget*>(objectName);
}

void TMainForm::connectAboutActions()
{
    for (WorkOrderScreen* screen : findChildren<WorkOrderScreen*>()) {
        connect(screen, &WorkOrderScreen::aboutRequested, this, &TMainForm::showAbout);
    }
}

void TMainForm::showAbout()
{
    showAboutBox(this);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Later shows, e.g. after a minimise, only run the base class.
    if (m_shown) {
        return;
    }
    m_shown = true;
    // Order matters: fillAuthorityChoices comes after applyLanguage, so the level list holds the
    // translated texts.
    showWebPages();
    if (m_usersScreen) {
        m_usersScreen->setAdministratorControlsVisible(m_session.isAdministrator());
    }
    showProductInfo();
    applyLanguage();
    fillAuthorityChoices();
}

void TMainForm::showWebPages()
{
    const QString systemFolder =
        AliasFile(ProgramPaths::aliasesFile()).systemFolder(QCoreApplication::applicationDirPath());
    // A missing page shows the view's own error page; nothing else checks for it.
    m_tasksView->showFile(QDir(systemFolder).filePath(QStringLiteral("tasks.html")));
    m_calendarView->showFile(QDir(systemFolder).filePath(QStringLiteral("calendar.html")));
}

void TMainForm::showProductInfo()
{
    // A window of its own (not a child of this one), so it can stay on top
    // of every window; it goes with the main window.
    m_productInfo = new ProductInfoWindow;
    if (const QScreen* display = QGuiApplication::primaryScreen()) {
        const QRect free = display->availableGeometry();
        // Places it 16 pixels in from the free area's top right, e.g. right edge 1919 and width
        // 320 give x = 1583.
        m_productInfo->move(free.right() - m_productInfo->width() - 16, free.top() + 16);
    }
    m_productInfo->show();
}

void TMainForm::applyLanguage()
{
    const LanguageSettings language(m_module.localSettings().language);
    // An untranslated language leaves every text as it was built, and the destructor then has
    // nothing to remove.
    if (!language.isTranslated()) {
        return;
    }
    // The form texts come first, then the message table, then the dialogs, which follow the same
    // forms file.
    FormTranslator(QStringLiteral("TMainForm")).translateFile(*this, language.formsFile());
    m_messages.translateFile(language.constantsFile(), QStringLiteral("TMainForm"));
    DialogLanguage::follow(language.formsFile(), true);
    if (language.replacesComponentTexts()) {
        // The report engine's texts first, then the grid speaks the language
        // of MsgLangRes from now on, also where a translated text is empty.
        // Qt's own dialogs (file, print, message-box buttons) follow with
        // Qt's shipped catalog.
        ReportTexts::install(language.language());
        QtTranslations::install(language.language());
        const MessageTable* texts = &m_messages;
        // The providers capture a pointer, not a copy, so the grid shows the texts m_messages
        // holds when it asks.
        GridTexts::setProvider([texts](const QString& key) { return texts->text(key); });
        EntryTexts::setProvider([texts](const QString& key) { return texts->text(key); });
        // Tells the destructor to undo these four installs.
        m_gridTextsReplaced = true;
    }
}

void TMainForm::fillAuthorityChoices()
{
    if (!m_usersScreen) {
        return;
    }
    // The five level names come from the message table after applyLanguage, in this fixed order
    // from none to insert-and-delete.
    m_usersScreen->setAuthorityChoices({m_messages.text(msg::StrAuthNone), m_messages.text(msg::StrAuthReadonly),
                                        m_messages.text(msg::StrAuthInsert), m_messages.text(msg::StrAuthUpdate),
                                        m_messages.text(msg::StrAuthInsertDelete)});
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A record still being typed is not dropped without asking.
    const QList<PendingEdits::Record> records = PendingEdits::recordsBeingEdited(m_module, m_messages);
    if (!records.isEmpty()) {
        QStringList names;
        for (const PendingEdits::Record& record : records) {
            // Duplicate names are dropped, so two records both named "work order 1042" appear
            // once.
            if (!names.contains(record.description)) {
                names.append(record.description);
            }
        }
        const QString question =
            m_messages.text(msg::StrSaveChangesBeforeClosing).replace(QStringLiteral("%s"), names.join(QStringLiteral(", ")));
        switch (Prompter::current().ask(question, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                        QMessageBox::Save)) {
        case QMessageBox::Save:
            // A refusal leaves the earlier records posted and the later ones still being edited.
            if (!PendingEdits::saveAll(records)) {
                event->ignore();   // refused: the record and the window stay
                return;
            }
            break;
        case QMessageBox::Discard:
            PendingEdits::discardAll(records);
            break;
        // Cancel, or any other answer, keeps the window open.
        default:
            event->ignore();
            return;
        }
    }
    // Closed by hand because the product window is not a child of this one.
    if (m_productInfo) {
        m_productInfo->close();
    }
    event->accept();
}

} // namespace torvel
