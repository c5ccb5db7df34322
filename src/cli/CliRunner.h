#pragma once

#include <QStringList>
#include <QTextStream>

namespace torvel {

// The command line of torvel-cli: "torvel-cli [--dir DIR] COMMAND [ARGS...]".
// --dir (anywhere on the line) names the program-files folder, as for
// torvel-setup; without it the program's own rule applies
// ($TORVEL_PROGRAM_FILES, else /opt).
class CliRunner {
public:
    CliRunner(QTextStream& out, QTextStream& err);
    // arguments include the program's name first. Returns the exit code.
    int run(QStringList arguments);

    static QString helpText();

private:
    // Removes --dir and its value; throws CliError when the value is missing
    // or not a folder.
    static void takeProgramFilesDir(QStringList& arguments);

    QTextStream& m_out;
    QTextStream& m_err;
};

} // namespace torvel
