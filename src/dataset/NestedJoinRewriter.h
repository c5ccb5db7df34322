#pragma once

#include <QString>

namespace torvel {

// The shared database's statements nest outer joins the way the original
// server allows: "A LEFT JOIN B LEFT JOIN C ON b = c ON a = b", where an ON
// closes the most recent open JOIN. SQLite needs the inner join in
// parentheses: "A LEFT JOIN (B LEFT JOIN C ON b = c) ON a = b".
namespace NestedJoinRewriter {
QString parenthesise(const QString& statement);
}

} // namespace torvel
