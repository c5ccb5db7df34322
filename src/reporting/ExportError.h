#pragma once

#include <QString>
#include <stdexcept>

namespace torvel {

// An export that could not be written: the message says what and where.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace torvel
