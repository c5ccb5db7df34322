#pragma once

#include "TableRowSource.h"

namespace torvel {

// Writes one file format: the heading once, then row after row, then the end.
// Throws ExportError when the file cannot be written.
class ExportWriter {
public:
    virtual ~ExportWriter() = default;
    virtual void begin(const QList<ExportColumn>& columns, const QString& title) = 0;
    virtual void row(const QVariantList& values) = 0;
    virtual void finish() = 0;
};

} // namespace torvel
