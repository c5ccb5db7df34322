#pragma once

#include "ExportWriter.h"

#include <QXmlStreamWriter>

class QIODevice;

namespace torvel {

// An XML document: <table title=".."> with the columns (name and caption)
// and a <row> per row holding an element per field; a NULL value has none.
class XmlTableWriter : public ExportWriter {
public:
    explicit XmlTableWriter(QIODevice& device);
    void begin(const QList<ExportColumn>& columns, const QString& title) override;
    void row(const QVariantList& values) override;
    void finish() override;

private:
    QXmlStreamWriter m_xml;
    QList<ExportColumn> m_columns;
    QStringList m_elementNames;
};

} // namespace torvel
