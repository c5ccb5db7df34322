#pragma once

#include <QString>
#include <stdexcept>

namespace torvel {

// A failure of torvel-setup with the exit code it ends the program with.
class SetupError : public std::runtime_error {
public:
    enum Code { BadArguments = 1, Failed = 2, Refused = 3 };
    SetupError(Code code, const QString& message)
        : std::runtime_error(message.toStdString()), m_code(code), m_message(message) {}
    Code code() const { return m_code; }
    const QString& message() const { return m_message; }

private:
    Code m_code;
    QString m_message;
};

} // namespace torvel
