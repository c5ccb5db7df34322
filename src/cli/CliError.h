#pragma once

#include <QString>
#include <stdexcept>

namespace torvel {

// A failure of a torvel-cli command, with the exit code the program ends with.
// BadArguments also covers an unknown screen, part or record named on the
// command line: the caller asked for something that is not there.
class CliError : public std::runtime_error {
public:
    enum Code { BadArguments = 1, Failed = 2 };
    CliError(Code code, const QString& message)
        : std::runtime_error(message.toStdString()), m_code(code), m_message(message) {}
    Code code() const { return m_code; }
    const QString& message() const { return m_message; }

private:
    Code m_code;
    QString m_message;
};

} // namespace torvel
