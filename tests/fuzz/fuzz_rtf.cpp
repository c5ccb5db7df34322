#include "FuzzInput.h"
#include "widgets/RtfCodec.h"

#include <QGuiApplication>
#include <QTextDocument>

// A text document lays out with fonts, which need a GUI application; one is
// made on the offscreen platform for the whole run.
static void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication application(argc, argv);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    const QString rtf = torvel::fuzz::text(data, size);
    QTextDocument document;
    torvel::RtfCodec::read(rtf, document);
    // What was read must write out and read back without a fault too.
    QTextDocument again;
    torvel::RtfCodec::read(torvel::RtfCodec::write(document), again);
    (void)torvel::RtfCodec::toPlainText(rtf);
    return 0;
}
