/*
 * Holds the torvel-cli command table: each registration inserts its command in name order, and
 * lookups match names ignoring case.
 */
#include "CliCommand.h"

#include <algorithm>

namespace torvel {

namespace {
// A function-local static exists before its first use, even when registrations in other files are
// constructed first.
std::vector<CliCommand>& table()
{
    static std::vector<CliCommand> commands;
    return commands;
}
} // namespace

const std::vector<CliCommand>& cliCommands()
{
    return table();
}

const CliCommand* findCliCommand(const QString& name)
{
    const auto& commands = table();
    const auto found = std::find_if(commands.begin(), commands.end(), [&name](const CliCommand& command) {
        return command.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == commands.end() ? nullptr : &*found;
}

CliCommandRegistration::CliCommandRegistration(CliCommand command)
{
    auto& commands = table();
    // Ordered by case-sensitive QString comparison, while findCliCommand matches names ignoring
    // case.
    const auto at = std::lower_bound(commands.begin(), commands.end(), command.name,
                                     [](const CliCommand& left, const QString& name) { return left.name < name; });
    commands.insert(at, std::move(command));
}

} // namespace torvel
