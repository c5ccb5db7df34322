// Starts the real program (login window, data module, main window) on the
// workstation named by TORVEL_PROGRAM_FILES, logs in through the login
// window's own controls as a user would, saves a screenshot of the main
// window once the product page has loaded, then clicks the Calendar panel's
// tab and, once its web page has loaded, saves a second screenshot beside the
// first (<name>-calendar.png).
// Usage: smoke_startup <screenshot.png> [user] [password]

#include "app/LocalPageView.h"
#include "app/MainForm.h"
#include "app/ProductInfoWindow.h"
#include "app/SplashForm.h"
#include "app/StartUp.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QtTest>
#include <functional>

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
    torvel::LocalPageView::prepareProcess();
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        err << "usage: smoke_startup <screenshot.png> [user] [password]\n";
        return 64;
    }
    const QString screenshot = arguments.at(1);
    const QFileInfo shotFile(screenshot);
    const QString calendarShot = shotFile.dir().filePath(shotFile.completeBaseName() + QStringLiteral("-calendar.png"));
    const QString user = arguments.value(2, QStringLiteral("Admin"));
    const QString password = arguments.value(3);

    enum class Step { Login, MainWindow, CalendarPage, Done };
    Step step = Step::Login;
    QTimer driver;
    // Waits a moment for the windows to paint, then saves the screen.
    const auto saveScreenAfterPaint = [&driver](const QString& file, const std::function<void()>& next) {
        driver.stop();
        QTimer::singleShot(1500, [file, next] {
            if (!QGuiApplication::primaryScreen()->grabWindow(0).save(file)) {
                err << "cannot save " << file << "\n";
                QApplication::exit(70);
                return;
            }
            next();
        });
    };
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* mainForm = visibleWindow<torvel::TMainForm>();
        switch (step) {
        case Step::Login:
            if (auto* login = visibleWindow<torvel::TSplashForm>()) {
                login->activateWindow();
                login->userNameBox()->lineEdit()->clear();
                QTest::keyClicks(login->userNameBox()->lineEdit(), user);
                QTest::keyClicks(login->passwordBox(), password);
                QTest::mouseClick(login->loginButton(), Qt::LeftButton);
                step = Step::MainWindow;
            }
            break;
        case Step::MainWindow:
            // The main window with the product page loaded in its tool window.
            if (mainForm && mainForm->productInfoWindow() && mainForm->productInfoWindow()->view()->hasPage()) {
                saveScreenAfterPaint(screenshot, [&driver, &step, mainForm] {
                    QTabBar* tabs = mainForm->panels()->tabBar();
                    const int calendar = mainForm->panels()->indexOf(mainForm->calendarView());
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(calendar).center());
                    step = Step::CalendarPage;
                    driver.start();
                });
            }
            break;
        case Step::CalendarPage:
            if (mainForm && mainForm->panels()->currentWidget() == mainForm->calendarView()
                && mainForm->calendarView()->hasPage()) {
                saveScreenAfterPaint(calendarShot, [&step, mainForm] {
                    step = Step::Done;
                    mainForm->close();
                });
            }
            break;
        case Step::Done:
            break;
        }
    });
    driver.start(200);
    // Nothing may hang a test run: give up after two minutes.
    QTimer::singleShot(120000, [&step] {
        err << (step == Step::CalendarPage ? "the Calendar panel did not show its page\n"
                                           : "the program did not reach its main window with the product page\n");
        QApplication::exit(71);
    });

    const int code = torvel::StartUp::run(application);
    if (code != 0) {
        return code;
    }
    if (step != Step::Done) {
        err << "the program ended before both screenshots were saved\n";
        return 72;
    }
    return 0;
}
