#include "FuzzInput.h"
#include "reporting/ReportLayoutError.h"
#include "reporting/ReportLayoutReader.h"

#include <QBuffer>
#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Pictures are decoded by image plugins, which are found through the
    // application object.
    static int argc = 1;
    static char name[] = "fuzz_report_layout";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);

    QByteArray content = torvel::fuzz::bytes(data, size);
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    try {
        (void)torvel::ReportLayoutReader::read(buffer, QStringLiteral("fuzz.xml"));
    } catch (const torvel::ReportLayoutError&) {
        // a faulty layout is an expected answer
    }
    return 0;
}
