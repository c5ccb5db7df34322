/*
 * Entry points that hand RTF to RtfReader or RtfWriter. read switches undo off while it clears and
 * fills the document, then restores the previous setting.
 */
#include "RtfCodec.h"

#include "RtfReader.h"
#include "RtfWriter.h"

#include <QTextDocument>

namespace torvel {

bool RtfCodec::isRtf(const QString& text)
{
    // Leading blanks are ignored and the match is case-sensitive, so "  {\rtf1" counts but "{\RTF"
    // does not.
    return QStringView(text).trimmed().startsWith(QLatin1String("{\\rtf"));
}

void RtfCodec::read(const QString& rtf, QTextDocument& document)
{
    const bool undoable = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    if (isRtf(rtf)) {
        RtfReader(rtf, document).run();
    } else {
        document.setPlainText(rtf);
    }
    document.setUndoRedoEnabled(undoable);
}

QString RtfCodec::write(const QTextDocument& document) { return RtfWriter(document).run(); }

QString RtfCodec::toPlainText(const QString& rtf)
{
    // Non-RTF input comes back as the plain text it was set as.
    QTextDocument document;
    read(rtf, document);
    return document.toPlainText();
}

} // namespace torvel
