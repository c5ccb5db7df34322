#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace torvel {

// Where the lookup fields on a lookup cursor find their rows when its table
// is too large to hold: each question is answered from what the source keeps
// or by a keyed read. Lookups are asked while values are painted, so value()
// reports a database error its own way and answers "no row"; code() and
// matching() run in a step the user started and throw DatabaseError.
class KeyedLookupSource {
public:
    struct Match {
        QVariant code;
        QVariant name;
    };
    // Codes the asking cursor will likely ask for next (its neighbouring
    // rows); called only when the source has to read anyway.
    using Nearby = std::function<QVariantList()>;

    virtual ~KeyedLookupSource() = default;

    // The `resultField` of the row whose `keyField` holds `code`; nullopt
    // when no row does.
    virtual std::optional<QVariant> value(const QString& keyField, const QVariant& code, const QString& resultField,
                                          const Nearby& nearby) = 0;
    // The `keyField` of the first row (in key order) whose `shownField`
    // holds `shown`; nullopt when none does.
    virtual std::optional<QVariant> code(const QString& shownField, const QVariant& shown, const QString& keyField) = 0;
    // The first `limit` rows, in code order, whose code or name contains
    // `fragment` (letter case ignored, wildcards taken literally).
    virtual QList<Match> matching(const QString& codeField, const QString& nameField, const QString& fragment,
                                  int limit) = 0;
};

} // namespace torvel
