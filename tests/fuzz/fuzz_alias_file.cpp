/*
 * Writes each fuzz input as an alias file. It then asks the file for two aliases and for the
 * system folder. Only DatabaseError counts as an expected answer, so any other exception or fault
 * stops the run.
 */
#include "FuzzInput.h"
#include "dataset/AliasFile.h"
#include "dataset/DatabaseError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const torvel::AliasFile file(torvel::fuzz::writeInputFile(QStringLiteral("Aliases.ini"), data, size));
    for (const QString& name : {QStringLiteral("DocumentSQL"), QStringLiteral("ProductionSQL")}) {
        try {
            (void)file.alias(name);
        } catch (const torvel::DatabaseError&) {
            // a missing alias is an expected answer
        }
    }
    (void)file.systemFolder(QStringLiteral("/fallback"));
    return 0;
}
