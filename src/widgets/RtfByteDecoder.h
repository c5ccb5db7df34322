#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace torvel {

// Turns the \'hh bytes of RTF text into characters of their Windows code
// page, single-byte and double-byte pages alike, through the system's
// converter. Keeps one converter per page it has met.
class RtfByteDecoder {
public:
    RtfByteDecoder() = default;
    ~RtfByteDecoder();
    RtfByteDecoder(const RtfByteDecoder&) = delete;
    RtfByteDecoder& operator=(const RtfByteDecoder&) = delete;

    // The characters the bytes stand for. A byte the page leaves undefined,
    // and a lead byte without its trail byte, stay as they are (as Latin-1);
    // a page the converter does not know reads as Western.
    QString decode(const QByteArray& bytes, int codePage);

    // True when the bytes end with the lead byte of a character whose trail
    // byte has not come yet.
    bool endsInsideCharacter(const QByteArray& bytes, int codePage);

private:
    struct Result {
        QString text;
        qsizetype incompleteTail = 0; // bytes of an unfinished character at the end
    };
    Result convert(const QByteArray& bytes, int codePage);
    void* converter(int codePage);

    QHash<int, void*> m_converters; // iconv_t by code page; null when unknown
};

} // namespace torvel
