// Starts the real program (login window, data module, main window) on the
// workstation named by TORVEL_PROGRAM_FILES, logs in through the login
// window's own controls as a user would, and saves a screenshot of the main
// window. Usage: smoke_startup <screenshot.png> [user] [password]

#include "app/MainForm.h"
#include "app/SplashForm.h"
#include "app/StartUp.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

namespace {
QTextStream err(stderr);

template <typename Window>
Window* visibleWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        err << "usage: smoke_startup <screenshot.png> [user] [password]\n";
        return 64;
    }
    const QString screenshot = arguments.at(1);
    const QString user = arguments.value(2, QStringLiteral("Admin"));
    const QString password = arguments.value(3);

    bool loggedIn = false;
    bool saved = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!loggedIn) {
            if (auto* login = visibleWindow<torvel::TSplashForm>()) {
                login->activateWindow();
                login->userNameBox()->lineEdit()->clear();
                QTest::keyClicks(login->userNameBox()->lineEdit(), user);
                QTest::keyClicks(login->passwordBox(), password);
                QTest::mouseClick(login->loginButton(), Qt::LeftButton);
                loggedIn = true;
            }
            return;
        }
        auto* mainForm = visibleWindow<torvel::TMainForm>();
        if (!mainForm || saved) {
            return;
        }
        saved = true;
        driver.stop();
        // Let the window and the product-information window paint first.
        QTimer::singleShot(1500, mainForm, [mainForm, screenshot] {
            const QPixmap shot = mainForm->screen()->grabWindow(0);
            if (!shot.save(screenshot)) {
                err << "cannot save " << screenshot << "\n";
                QApplication::exit(70);
                return;
            }
            mainForm->close();
        });
    });
    driver.start(200);
    // Nothing may hang a test run: give up after a minute.
    QTimer::singleShot(60000, [] {
        err << "the program did not reach its main window\n";
        QApplication::exit(71);
    });

    const int code = torvel::StartUp::run(application);
    if (code != 0) {
        return code;
    }
    if (!saved) {
        err << "the program ended without showing its main window\n";
        return 72;
    }
    return 0;
}
