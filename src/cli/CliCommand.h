#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace torvel {

class CliContext;

// One command of torvel-cli ("query", "report", "bom"). Each command lives in
// a file of its own and adds itself to the table with a CliCommandRegistration,
// so a new command touches no shared file.
struct CliCommand {
    QString name;
    QString summary;   // one line for the general help
    QString usage;     // the command's own --help text
    // Gets the arguments after the command's name, --dir already taken out.
    // Returns the exit code; throws CliError for bad arguments and failures.
    std::function<int(CliContext&, const QStringList&)> run;
};

// Every command, sorted by name.
const std::vector<CliCommand>& cliCommands();
const CliCommand* findCliCommand(const QString& name);

struct CliCommandRegistration {
    explicit CliCommandRegistration(CliCommand command);
};

} // namespace torvel
