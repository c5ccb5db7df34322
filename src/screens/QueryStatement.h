#pragma once

#include "QueryDefinition.h"

#include <QStringList>
#include <QVariantMap>

namespace torvel {

class MessageTable;
class PagedQuery;
class Query;

// The statement a query screen runs for the texts of its filter boxes: the
// base lines, then one condition line per filled box in the definition's
// order, each value bound as a parameter (:F1, :F2, ...) in place of the
// quote the condition ends with. Numbers and dates are checked and bound as
// what they are, so both backends compare them the same way; a box that holds
// something else stops the statement with a message naming box and text.
class QueryStatement {
public:
    // boxTexts: one text per filter of the definition, in its order.
    static QueryStatement build(const QueryDefinition& definition, const QStringList& boxTexts);

    bool isValid() const { return m_problem == Problem::None; }
    // Why the statement was not built, in the words of the message table.
    QString problem(const MessageTable& messages) const;

    const QStringList& lines() const { return m_lines; }
    const QVariantMap& parameters() const { return m_parameters; }   // by name without the colon
    // Sets the lines and binds the parameters; the query is closed.
    void applyTo(Query& query) const;
    void applyTo(PagedQuery& query) const;

private:
    enum class Problem { None, NotANumber, NotADate };

    QStringList m_lines;
    QVariantMap m_parameters;
    Problem m_problem = Problem::None;
    QString m_badText;
    QString m_badCaption;
};

} // namespace torvel
