#pragma once

#include <QString>

namespace torvel {

// The shared database's statements nest outer joins the way the original
// server allows: "A LEFT JOIN B LEFT JOIN C ON b = c ON a = b", where an ON
// closes the most recent open JOIN. SQLite needs the inner join in
// parentheses: "A LEFT JOIN (B LEFT JOIN C ON b = c) ON a = b".
namespace NestedJoinRewriter {
QString parenthesise(const QString& statement);

// "T RIGHT [OUTER] JOIN (inner) ON c" (or "T RIGHT JOIN U ON c"), where the
// table T is the whole left side (first after FROM or an opening
// parenthesis), becomes "(inner) LEFT OUTER JOIN T ON c": the same rows.
// SQLite materialises a parenthesised right-hand side and scans it once per
// row of T, which took a million-row list half a minute; a plain right join
// it runs from T, so that rows in the order of U's key cannot stop early and
// a work order list sorted its whole result for its first window. As a left
// join every table is reached through its key. The program's statements name
// their columns; a "SELECT *" would list the turned tables' columns in the new
// order. Applied after parenthesise().
QString rightJoinsAsLeft(const QString& statement);
}

} // namespace torvel
