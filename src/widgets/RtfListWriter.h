#pragma once

#include <QList>
#include <QString>

class QTextBlock;
class QTextList;

namespace torvel {

// The lists of a document as RTF writes them: each list of the document
// becomes one list of the \listtable (every level in the list's style),
// named by its \ls number in the paragraphs that belong to it.
class RtfListWriter {
public:
    // The words that make a paragraph an item of its list, with the number
    // or bullet it shows for readers that know no lists.
    QString itemWords(const QTextBlock& block, const QString& numberText);

    // The \listtable and \listoverridetable of the lists met; empty when none.
    QString tables() const;

private:
    int overrideNumber(const QTextList* list);

    QList<const QTextList*> m_lists;
};

} // namespace torvel
