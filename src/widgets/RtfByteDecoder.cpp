/*
 * Converts RTF code-page bytes into QString text through iconv. It keeps one converter per code
 * page in m_converters, storing null for pages iconv cannot open, and closes every handle on
 * destruction. Both decode and endsInsideCharacter run convert, which resets the converter, feeds
 * it every byte and counts the trailing bytes of an unfinished character. decode appends those
 * bytes as Latin-1, while endsInsideCharacter only checks that some exist. An unknown page falls
 * back to the Western page, and failing that the bytes are read as Latin-1.
 */
#include "RtfByteDecoder.h"

#include "RtfCodePages.h"

#include <cerrno>
#include <iconv.h>

namespace torvel {

namespace {

constexpr int WesternPage = 1252;

// iconv_open reports failure with this value rather than with null.
iconv_t invalidConverter() { return reinterpret_cast<iconv_t>(-1); }

iconv_t openConverter(int codePage)
{
    return iconv_open("UTF-16LE", RtfCodePages::converterName(codePage).constData());
}

} // namespace

RtfByteDecoder::~RtfByteDecoder()
{
    // Null entries are pages that never opened, so there is nothing to close.
    for (void* handle : std::as_const(m_converters)) {
        if (handle) {
            iconv_close(static_cast<iconv_t>(handle));
        }
    }
}

QString RtfByteDecoder::decode(const QByteArray& bytes, int codePage)
{
    Result result = convert(bytes, codePage);
    // Example: a double-byte page ending in a lone lead byte gives incompleteTail 1, so that last
    // byte is appended as its Latin-1 character.
    for (qsizetype i = bytes.size() - result.incompleteTail; i < bytes.size(); ++i) {
        result.text += QChar(uchar(bytes.at(i)));
    }
    return result.text;
}

bool RtfByteDecoder::endsInsideCharacter(const QByteArray& bytes, int codePage)
{
    return convert(bytes, codePage).incompleteTail > 0;
}

RtfByteDecoder::Result RtfByteDecoder::convert(const QByteArray& bytes, int codePage)
{
    Result result;
    auto* handle = static_cast<iconv_t>(converter(codePage));
    if (!handle) {
        handle = static_cast<iconv_t>(converter(WesternPage));
    }
    if (!handle) {
        result.text = QString::fromLatin1(bytes);
        return result;
    }
    // Resets the shift state, so a previous call that stopped inside a character (EINVAL) leaves
    // nothing behind for this one.
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    // Pages that compose characters keep the last one back until the final flush.
    QList<char16_t> buffer(bytes.size() * 2 + 8);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* out = reinterpret_cast<char*>(buffer.data());
    // Two UTF-16 units per input byte plus slack: 10 bytes give 28 units. A fuller buffer is still
    // handled through E2BIG.
    size_t outLeft = size_t(buffer.size()) * sizeof(char16_t);
    // Appends what was written so far and rewinds the output, so the whole buffer is free again.
    const auto take = [&] {
        const qsizetype units = qsizetype((reinterpret_cast<char16_t*>(out) - buffer.data()));
        result.text += QStringView(buffer.data(), units);
        out = reinterpret_cast<char*>(buffer.data());
        outLeft = size_t(buffer.size()) * sizeof(char16_t);
    };
    while (inLeft > 0) {
        if (iconv(handle, &in, &inLeft, &out, &outLeft) != size_t(-1)) {
            continue;
        }
        // errno is saved before take(), whose string work may change it.
        const int error = errno;
        take();
        if (error == EINVAL) {
            // EINVAL means the input ends inside a multi-byte sequence; the bytes left unread are
            // that sequence.
            result.incompleteTail = qsizetype(inLeft);
            break;
        }
        if (error == E2BIG) {
            continue; // the buffer was taken over; go on with the rest
        }
        // EILSEQ: a byte the page leaves undefined stays as it is.
        result.text += QChar(uchar(*in));
        // Skips the undefined byte and resets the state, so conversion goes on with the next byte
        // instead of stopping.
        ++in;
        --inLeft;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    // A flush with no input writes the character the converter still holds back.
    iconv(handle, nullptr, nullptr, &out, &outLeft);
    take();
    return result;
}

void* RtfByteDecoder::converter(int codePage)
{
    // Failures are cached as null too, so a page iconv does not know is tried only once.
    const auto found = m_converters.constFind(codePage);
    if (found != m_converters.cend()) {
        return *found;
    }
    const iconv_t handle = openConverter(codePage);
    void* stored = handle == invalidConverter() ? nullptr : static_cast<void*>(handle);
    m_converters.insert(codePage, stored);
    return stored;
}

} // namespace torvel
