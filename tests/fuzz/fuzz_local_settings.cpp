#include "FuzzInput.h"
#include "dataset/DatabaseError.h"
#include "dataset/LocalSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = torvel::fuzz::writeInputFile(QStringLiteral("LocalSettings.DB"), data, size);
    try {
        (void)torvel::LocalSettingsFile::read(path, QStringLiteral("password"));
    } catch (const torvel::DatabaseError&) {
        // a table that is not one is an expected answer
    }
    return 0;
}
