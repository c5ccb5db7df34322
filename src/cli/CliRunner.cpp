/*
 * Runs one torvel-cli invocation: drops the program name, takes out every --dir option, then
 * prints the general help or dispatches to the named command. A command's own help is given only
 * when --help is the sole argument after its name. Any CliError becomes a line on the error stream
 * and the exit code it carries; bad arguments also point to --help.
 */
#include "CliRunner.h"

#include "CliCommand.h"
#include "CliContext.h"
#include "CliError.h"

#include <QDir>
#include <QFileInfo>

namespace torvel {

namespace {
bool isHelp(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}
} // namespace

CliRunner::CliRunner(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

QString CliRunner::helpText()
{
    QString text = QStringLiteral(
        "Usage: torvel-cli [--dir DIR] COMMAND [ARGUMENTS...]\n"
        "       torvel-cli COMMAND --help\n"
        "\n"
        "Reads the production database through the workstation's alias file, as the\n"
        "program does.\n"
        "\n"
        "Commands:\n");
    // Names are padded to ten columns so the summaries line up; "bom" gets seven spaces.
    for (const CliCommand& command : cliCommands()) {
        text += QStringLiteral("  %1%2\n").arg(command.name.leftJustified(10), command.summary);
    }
    text += QStringLiteral(
        "\n"
        "Options:\n"
        "  --dir DIR    program-files folder (default: $TORVEL_PROGRAM_FILES, else /opt)\n"
        "  -h, --help   show this text\n"
        "\n"
        "Exit codes: 0 done, 1 bad arguments or an unknown name, 2 failed.\n");
    return text;
}

// Takes --dir out wherever it stands, in both forms; each occurrence sets the variable again, so
// the last one wins. It runs before any context exists, so the data module later reads the chosen
// folder.
void CliRunner::takeProgramFilesDir(QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString value;
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--dir")) {
            if (i + 1 >= arguments.size()) {
                throw CliError(CliError::BadArguments, QStringLiteral("--dir needs a folder."));
            }
            value = arguments.at(i + 1);
            // After removing the option, stepping the index back makes the loop look again at the
            // slot that now holds the next argument: [--dir, /x, bom] becomes [bom] and is checked
            // from index 0.
            arguments.remove(i, 2);
        } else if (argument.startsWith(QLatin1String("--dir="))) {
            // Skips the six characters of "--dir=".
            value = argument.mid(6);
            arguments.remove(i);
        } else {
            continue;
        }
        if (!QFileInfo(value).isDir()) {
            throw CliError(CliError::BadArguments, QStringLiteral("--dir: '%1' is not a folder.").arg(value));
        }
        qputenv("TORVEL_PROGRAM_FILES", QDir(value).absolutePath().toLocal8Bit());
        --i;
    }
}

int CliRunner::run(QStringList arguments)
{
    try {
        if (!arguments.isEmpty()) {
            // The first argument is the program's own path.
            arguments.removeFirst();
        }
        takeProgramFilesDir(arguments);
        if (arguments.isEmpty()) {
            throw CliError(CliError::BadArguments, QStringLiteral("No command given."));
        }
        // Only a first-place --help gives the general text; "bom --help" is handled after the
        // lookup below.
        if (isHelp(arguments.first())) {
            m_out << helpText();
            return 0;
        }
        const CliCommand* command = findCliCommand(arguments.first());
        if (!command) {
            throw CliError(CliError::BadArguments, QStringLiteral("Unknown command '%1'.").arg(arguments.first()));
        }
        arguments.removeFirst();
        // "bom explode --help" does not come here: it goes to the command, whose parser refuses
        // the option.
        if (arguments.size() == 1 && isHelp(arguments.first())) {
            m_out << command->usage;
            return 0;
        }
        // The context, and with it the database, is created only once a command is about to run,
        // so help and argument errors never connect.
        CliContext context(m_out, m_err);
        return command->run(context, arguments);
    } catch (const CliError& error) {
        m_err << "torvel-cli: " << error.message() << Qt::endl;
        if (error.code() == CliError::BadArguments) {
            m_err << "Run torvel-cli --help for the usage." << Qt::endl;
        }
        // The code is the enum's value: 1 for bad arguments, 2 for a failure.
        return error.code();
    }
}

} // namespace torvel
