#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace torvel {

class LoginDatabase;
class LoginSession;
class MessageTable;
class ProductionDataModule;

// The program's start, in its fixed order: the login window (modal), the data
// module, the subsystems' rules, the main window, the message loop.
class StartUp {
public:
    // Returns the program's exit code: 0 after the main window closed or the
    // user left the login window; non-zero when the database could not be
    // reached.
    static int run(QApplication& application);

    // Connects the login window's database and opens its tables. When the
    // first connect fails the connection wizard repairs what it can, then the
    // tables are opened (connecting once more); an error there is reported
    // and false returned.
    static bool openLoginDatabase(LoginDatabase& loginDatabase);

    // Binds every subsystem's rules to the loaded data module, once. Returns
    // the guarded datasets the module does not have.
    static QStringList bindSubsystems(ProductionDataModule& module, const LoginSession& session,
                                      const MessageTable& messages);
};

} // namespace torvel
