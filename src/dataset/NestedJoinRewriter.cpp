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

namespace {
// The closing parenthesis that matches the one at `open`, outside literals
// and quoted names; -1 when there is none.
qsizetype matchingParenthesis(const QString& text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const qsizetype end = text.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : c, i + 1);
            if (end < 0) {
                return -1;
            }
            i = end;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return i;
        }
    }
    return -1;
}

qsizetype skipSpaces(const QString& text, qsizetype at)
{
    while (at < text.size() && text.at(at).isSpace()) {
        ++at;
    }
    return at;
}

// One right join that can be turned around, as positions in the statement.
struct RightJoin {
    qsizetype tableStart = -1;   // the table left of RIGHT
    qsizetype tableEnd = -1;
    qsizetype innerOpen = -1;    // the right-hand side: a parenthesised group or one table
    qsizetype innerClose = -1;   // its last character
};

RightJoin findRightJoin(const QString& text)
{
    const std::vector<Word> words = scanWords(text);
    for (size_t w = 1; w + 2 < words.size(); ++w) {
        if (words[w].upper != QLatin1String("RIGHT")) {
            continue;
        }
        size_t join = w + 1;
        if (words[join].upper == QLatin1String("OUTER")) {
            ++join;
        }
        if (join >= words.size() || words[join].upper != QLatin1String("JOIN")) {
            continue;
        }
        const Word& table = words[w - 1];
        const qsizetype tableEnd = table.start + table.upper.size();
        // The table must be the whole left side: nothing but blanks between
        // it and RIGHT, and FROM or an opening parenthesis before it.
        if (skipSpaces(text, tableEnd) != words[w].start) {
            continue;
        }
        qsizetype before = table.start - 1;
        while (before >= 0 && text.at(before).isSpace()) {
            --before;
        }
        const bool firstOfGroup = (before >= 0 && text.at(before) == QLatin1Char('('))
                                  || (w >= 2 && words[w - 2].upper == QLatin1String("FROM")
                                      && words[w - 2].start + 4 == before + 1);
        if (!firstOfGroup) {
            continue;
        }
        const qsizetype open = skipSpaces(text, words[join].start + 4);
        if (open >= text.size()) {
            continue;
        }
        if (text.at(open) != QLatin1Char('(')) {
            // A single table: "T RIGHT JOIN U ON c" is "U LEFT JOIN T ON c".
            const size_t right = join + 1;
            if (right + 1 >= words.size() || words[right].start != open || words[right + 1].upper != QLatin1String("ON")
                || skipSpaces(text, open + words[right].upper.size()) != words[right + 1].start) {
                continue;
            }
            return {table.start, tableEnd, open, open + words[right].upper.size() - 1};
        }
        const qsizetype close = matchingParenthesis(text, open);
        if (close < 0) {
            continue;
        }
        const qsizetype on = skipSpaces(text, close + 1);
        if (text.mid(on, 2).compare(QLatin1String("ON"), Qt::CaseInsensitive) != 0
            || (on + 2 < text.size() && !text.at(on + 2).isSpace())) {
            continue;
        }
        return {table.start, tableEnd, open, close};
    }
    return {};
}
} // namespace

QString rightJoinsAsLeft(const QString& statement)
{
    QString out = statement;
    // Each turn removes one RIGHT, so this ends; inner ones are found again
    // in the moved text on a later turn.
    for (RightJoin join = findRightJoin(out); join.tableStart >= 0; join = findRightJoin(out)) {
        const QString table = out.mid(join.tableStart, join.tableEnd - join.tableStart);
        const QString inner = out.mid(join.innerOpen, join.innerClose + 1 - join.innerOpen);
        out.replace(join.tableStart, join.innerClose + 1 - join.tableStart,
                    inner + QStringLiteral(" LEFT OUTER JOIN ") + table);
    }
    return out;
}

} // namespace torvel::NestedJoinRewriter
