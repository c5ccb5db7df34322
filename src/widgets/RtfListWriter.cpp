/*
 * Writes a document's lists as RTF. itemWords gives each list paragraph its \listtext fallback,
 * indents, \ls and \ilvl, registering its QTextList on first sight. tables() writes one \list per
 * registered list, so it must come after every paragraph has passed through itemWords. Lists are
 * numbered by first appearance: the first list met gets \listid 1000 and \ls 1.
 */
#include "RtfListWriter.h"

#include "RtfListStyles.h"

#include <QTextBlock>
#include <QTextList>

namespace torvel {

namespace {

constexpr int Levels = 9;
constexpr int IndentPerLevel = 720; // twips
constexpr int HangingIndent = 360;
constexpr int FirstListId = 1000;

// Indent 1 gives level 0; indents below 1 give 0, and those above 9 give 8.
int levelOf(const QTextList& list) { return qBound(0, list.format().indent() - 1, Levels - 1); }

QString levelText(int numberFormat, int level)
{
    if (numberFormat == RtfListStyles::Bullet) {
        return QStringLiteral("{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}");
    }
    // The level's number, then a full stop.
    return QStringLiteral("{\\leveltext\\'02\\'%1.;}{\\levelnumbers\\'01;}").arg(level, 2, 16, QLatin1Char('0'));
}

} // namespace

QString RtfListWriter::itemWords(const QTextBlock& block, const QString& numberText)
{
    const QTextList* list = block.textList();
    if (!list) {
        return {};
    }
    const int level = levelOf(*list);
    // Hanging indent 360; \li is 720 per level counted from one, so level 0 gives 720 and level 2
    // gives 2160.
    return QStringLiteral("{\\listtext\\pard\\plain %1\\tab}\\fi-%2\\li%3\\ls%4\\ilvl%5")
        .arg(numberText, QString::number(HangingIndent), QString::number(IndentPerLevel * (level + 1)),
             QString::number(overrideNumber(list)), QString::number(level));
}

QString RtfListWriter::tables() const
{
    if (m_lists.isEmpty()) {
        return {};
    }
    QString lists = QStringLiteral("{\\*\\listtable");
    QString overrides = QStringLiteral("{\\*\\listoverridetable");
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        const int id = FirstListId + int(i);
        const int numberFormat = RtfListStyles::numberFormat(m_lists.at(i)->format().style());
        lists += QStringLiteral("\n{\\list\\listtemplateid%1").arg(id);
        // Every list gets all nine levels in its one style, since a QTextList carries only one.
        for (int level = 0; level < Levels; ++level) {
            lists += QStringLiteral("{\\listlevel\\levelnfc%1\\levelnfcn%1\\leveljc0\\leveljcn0\\levelfollow0"
                                    "\\levelstartat1%2\\fi-%3\\li%4}")
                         .arg(numberFormat)
                         .arg(levelText(numberFormat, level))
                         .arg(HangingIndent)
                         .arg(IndentPerLevel * (level + 1));
        }
        lists += QStringLiteral("{\\listname ;}\\listid%1}").arg(id);
        // \ls i+1 matches the number overrideNumber handed out for the same index.
        overrides += QStringLiteral("{\\listoverride\\listid%1\\listoverridecount0\\ls%2}").arg(id).arg(i + 1);
    }
    return lists + QStringLiteral("}\n") + overrides + QStringLiteral("}\n");
}

int RtfListWriter::overrideNumber(const QTextList* list)
{
    // Lists are told apart by object, so two lists of the same style still get separate entries.
    qsizetype index = m_lists.indexOf(list);
    if (index < 0) {
        m_lists.append(list);
        index = m_lists.size() - 1;
    }
    return int(index) + 1;
}

} // namespace torvel
