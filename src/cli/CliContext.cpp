/*
 * Gives a command its output streams and a data module that is created and loaded only on the
 * first dataModule call, then kept for the context's life.
 */
#include "CliContext.h"

#include "CliError.h"

#include "data/ProductionDataModule.h"
#include "dataset/DatabaseError.h"
#include "dataset/ProgramPaths.h"

namespace torvel {

CliContext::CliContext(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

CliContext::~CliContext() = default;

ProductionDataModule& CliContext::dataModule()
{
    if (!m_module) {
        auto module = std::make_unique<ProductionDataModule>();
        try {
            module->load();
        } catch (const DatabaseError& error) {
            throw CliError(CliError::Failed,
                           QStringLiteral("Cannot open the database of %1: %2")
                               .arg(ProgramPaths::aliasesFile(), error.message()));
        }
        // Stored only after a successful load, so a failed load leaves no module behind and the
        // next call tries again.
        m_module = std::move(module);
    }
    return *m_module;
}

} // namespace torvel
