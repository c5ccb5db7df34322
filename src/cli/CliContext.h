#pragma once

#include <QString>
#include <QTextStream>
#include <memory>

namespace torvel {

class ProductionDataModule;

// What a command gets from the program: the output streams and the data
// module, connected the way the program connects (the workstation's
// LocalSettings.DB and the alias file under the program-files folder).
class CliContext {
public:
    CliContext(QTextStream& out, QTextStream& err);
    ~CliContext();

    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }

    // Connects and opens the cursors on first use. Throws CliError(Failed)
    // with the database's message when the connection fails.
    ProductionDataModule& dataModule();

private:
    QTextStream& m_out;
    QTextStream& m_err;
    std::unique_ptr<ProductionDataModule> m_module;
};

} // namespace torvel
