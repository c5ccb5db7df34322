#include "StartUp.h"

#include "ConnectionWizard.h"
#include "MainForm.h"
#include "SplashForm.h"

#include "access/LoginDatabase.h"
#include "access/LoginSession.h"
#include "access/RecordGuards.h"
#include "access/UserRightsHandlers.h"
#include "data/ProductionDataModule.h"
#include "dataset/DatabaseError.h"
#include "engineering/EngineeringHandlers.h"
#include "resources/ResourceHandlers.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"
#include "widgets/Prompter.h"
#include "workorders/WorkOrderHandlers.h"
#include "workshop/WorkshopHandlers.h"

#include <QApplication>

namespace torvel {

namespace {
constexpr int ExitDatabaseUnreachable = 2;
} // namespace

QStringList StartUp::bindSubsystems(ProductionDataModule& module, const LoginSession& session,
                                    const MessageTable& messages)
{
    // The guards first: the subsystems' own before-steps (cascading deletes)
    // must only ever run once a guard has passed. The guards put themselves
    // in front in any case.
    const QStringList unguarded = RecordGuards::install(module, session, messages);
    // ===== THE SUBSYSTEMS' BINDERS, each called once =====
    UserRightsHandlers::bind(module, messages);
    WorkOrderHandlers::bind(module);
    WorkshopHandlers::bind(module);
    EngineeringHandlers::bind(module);
    ResourceHandlers::bind(module);
    // ===== end of the binders =====
    return unguarded;
}

bool StartUp::openLoginDatabase(LoginDatabase& loginDatabase)
{
    try {
        loginDatabase.connection().open();
    } catch (const DatabaseError&) {
        // The wizard shows why, when it cannot repair it; the login window's
        // own error follows below if the database is still out of reach.
        ConnectionWizard::run();
    }
    try {
        loginDatabase.open();
    } catch (const DatabaseError& error) {
        Prompter::current().error(error);
        return false;
    }
    return true;
}

int StartUp::run(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Torvel Production Control"));
    QApplication::setApplicationDisplayName(QStringLiteral("Torvel Production Control"));
    application.setQuitOnLastWindowClosed(true);

    LoginDatabase loginDatabase;
    if (!openLoginDatabase(loginDatabase)) {
        return ExitDatabaseUnreachable;
    }
    TSplashForm splash(loginDatabase);
    if (splash.exec() != QDialog::Accepted || !splash.session()) {
        return 0;
    }
    const LoginSession session = *splash.session();

    ProductionDataModule module;
    // Named on the server so an administrator tells the workstations apart.
    module.setWorkstationUser(session.userName());
    try {
        module.load();
    } catch (const DatabaseError& error) {
        Prompter::current().error(error);
        return ExitDatabaseUnreachable;
    }
    MessageTable messages = productionMessages();   // MsgLangRes, lent to the main window
    bindSubsystems(module, session, messages);

    TMainForm mainForm(module, session, messages);
    mainForm.show();
    return QApplication::exec();
}

} // namespace torvel
