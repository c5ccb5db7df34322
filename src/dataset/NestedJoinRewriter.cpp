#include "NestedJoinRewriter.h"

#include <QHash>
#include <QList>
#include <map>
#include <vector>

namespace torvel::NestedJoinRewriter {

namespace {
struct Word {
    qsizetype start;
    QString upper;
    int depth;
};

// Words outside literals and quoted names, with their parenthesis depth.
std::vector<Word> scanWords(const QString& text)
{
    std::vector<Word> words;
    int depth = 0;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = text.indexOf(close, i + 1);
            i = end < 0 ? text.size() : end + 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
        } else if (c == QLatin1Char(')')) {
            --depth;
            ++i;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype end = i;
            while (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('_')
                                         || text.at(end) == QLatin1Char('.'))) {
                ++end;
            }
            words.push_back({i, text.mid(i, end - i).toUpper(), depth});
            i = end;
        } else {
            ++i;
        }
    }
    return words;
}

struct OpenJoin {
    qsizetype operandStart;   // first character of the joined table
    int pairsClosedInside = 0;
};
} // namespace

QString parenthesise(const QString& statement)
{
    const std::vector<Word> words = scanWords(statement);
    std::map<int, std::vector<OpenJoin>> openJoins;  // per parenthesis depth
    std::multimap<qsizetype, QString> inserts;       // position -> text, applied from the end

    for (size_t w = 0; w < words.size(); ++w) {
        const Word& word = words[w];
        auto& stack = openJoins[word.depth];
        if (word.upper == QLatin1String("JOIN") && w + 1 < words.size()) {
            stack.push_back({words[w + 1].start});
        } else if (word.upper == QLatin1String("ON") && !stack.empty()) {
            const OpenJoin join = stack.back();
            stack.pop_back();
            if (join.pairsClosedInside > 0) {
                inserts.emplace(join.operandStart, QStringLiteral("("));
                qsizetype close = word.start;
                while (close > 0 && statement.at(close - 1).isSpace()) {
                    --close;
                }
                inserts.emplace(close, QStringLiteral(")"));
            }
            if (!stack.empty()) {
                ++stack.back().pairsClosedInside;
            }
        } else if (word.upper == QLatin1String("WHERE") || word.upper == QLatin1String("GROUP")
                   || word.upper == QLatin1String("ORDER") || word.upper == QLatin1String("UNION")) {
            stack.clear();
        }
    }
    QString out = statement;
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it) {
        out.insert(it->first, it->second);
    }
    return out;
}

} // namespace torvel::NestedJoinRewriter
