#include "CliRunner.h"
#include "dataset/LocalTimeZone.h"

#include <QApplication>
#include <QTextStream>

// torvel-cli: query screens, reports and bills of material from the command
// line. Reports and charts are drawn with Qt's painters and widgets, which need
// a GUI application; it runs on the offscreen platform, so no display is needed.
int main(int argc, char* argv[])
{
    torvel::LocalTimeZone::pinForRun();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torvel-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return torvel::CliRunner(out, err).run(QApplication::arguments());
}
