/*
 * Dispatches torvel-setup's command line: SetupOptions::parse turns the arguments into options,
 * and the command then goes to WorkstationLanguage, to SearchIndexInstaller or, for 'demo', to
 * DemoInstaller. Each of them gets the same callback, which prints one progress line at a time to
 * standard output. A SetupError from any step ends the program: its message goes to standard error
 * and its code becomes the exit status.
 */
#include "DemoInstaller.h"
#include "SearchIndexInstaller.h"
#include "SetupError.h"
#include "SetupOptions.h"
#include "dataset/LocalTimeZone.h"

#include <QGuiApplication>
#include <QTextStream>

// torvel-setup: prepares a workstation and its demo database. The machine
// pictures are drawn with QPainter, which needs a GUI application; it runs on
// the offscreen platform, so no display is needed.
int main(int argc, char* argv[])
{
    torvel::LocalTimeZone::pinForRun();
    // The platform has to be chosen before QGuiApplication is constructed. A platform already set
    // in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("torvel-setup"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        const torvel::SetupOptions options = torvel::SetupOptions::parse(QGuiApplication::arguments());
        // Help is checked before the command is, so it returns 0 whatever else was given.
        if (options.help) {
            out << torvel::SetupOptions::helpText();
            return 0;
        }
        const auto report = [&out](const QString& line) { out << line << Qt::endl; };
        if (options.command == QLatin1String("language")) {
            if (options.list) {
                torvel::WorkstationLanguage::list(report);
            } else {
                torvel::WorkstationLanguage::write(options, report);
            }
            return 0;
        }
        if (options.command == QLatin1String("search-index")) {
            torvel::SearchIndexInstaller::run(options, report);
            return 0;
        }
        // Only 'demo' can reach this point, because parse rejects every other command word.
        torvel::DemoInstaller installer(options, report);
        installer.run();
        return 0;
    } catch (const torvel::SetupError& error) {
        err << "torvel-setup: " << error.message() << Qt::endl;
        if (error.code() == torvel::SetupError::BadArguments) {
            err << "Run torvel-setup --help for the usage." << Qt::endl;
        }
        // The exit status is the enum value: 1 for bad arguments, 2 for failed, 3 for refused.
        return error.code();
    }
}
