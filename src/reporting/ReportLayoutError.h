#pragma once

#include <QString>
#include <stdexcept>

namespace torvel {

// A layout file that cannot be read: which file, which line, what is wrong.
class ReportLayoutError : public std::runtime_error {
public:
    ReportLayoutError(QString file, qint64 line, QString problem)
        : std::runtime_error(problem.toStdString()), m_file(std::move(file)), m_line(line), m_problem(std::move(problem))
    {
    }

    const QString& file() const { return m_file; }
    qint64 line() const { return m_line; }
    const QString& problem() const { return m_problem; }
    QString message() const
    {
        return QStringLiteral("The report layout %1 cannot be read (line %2): %3").arg(m_file).arg(m_line).arg(m_problem);
    }

private:
    QString m_file;
    qint64 m_line;
    QString m_problem;
};

} // namespace torvel
