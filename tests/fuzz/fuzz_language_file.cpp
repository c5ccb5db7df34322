/*
 * Decodes the fuzz bytes as a language file and parses them. It passes every value of every
 * section through usableText, then sets one value and parses the written text again, so both
 * reading and writing meet the input.
 */
#include "FuzzInput.h"
#include "texts/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    torvel::LanguageFile file;
    file.parse(torvel::LanguageFile::decode(torvel::fuzz::bytes(data, size)));
    for (const QString& section : file.sections()) {
        for (const QString& key : file.keys(section)) {
            (void)torvel::LanguageFile::usableText(file.value(section, key).value_or(QString()));
        }
    }
    // A rewrite goes through the same paths as a translator's save.
    file.setValue(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("value"));
    torvel::LanguageFile reread;
    reread.parse(file.toText());
    return 0;
}
