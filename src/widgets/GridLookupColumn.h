#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

namespace torvel {

class Field;
class Query;
class TableCursor;

// A grid column that shows a name and edits it by choosing from a drop-down
// list of names; the chosen entry's code is stored in the row's key field.
struct GridLookupItem {
    QVariant code;
    QString name;
};

// What a lookup column's drop-down offers: every entry, read each time it
// drops down, or, for a table too large to list, the first entries matching
// what the user types, asked as he types.
class GridLookupItems {
public:
    using List = std::function<QList<GridLookupItem>()>;
    using Matching = std::function<QList<GridLookupItem>(const QString& fragment)>;
    // The entry whose code is exactly the text, if any.
    using ByCode = std::function<std::optional<GridLookupItem>(const QString& code)>;

    GridLookupItems() = default;
    template <typename Read>
        requires(!std::same_as<std::remove_cvref_t<Read>, GridLookupItems>
                 && std::is_invocable_r_v<QList<GridLookupItem>, Read&>)
    GridLookupItems(Read list) : m_list(std::move(list))   // NOLINT: a list converts implicitly
    {
    }
    // Completes while `completes()` says so (asked when an editor opens),
    // else lists `list`.
    static GridLookupItems completing(std::function<bool()> completes, Matching matching, ByCode byCode, List list);

    explicit operator bool() const { return m_list || m_matching; }
    bool completes() const { return m_matching && (!m_completes || m_completes()); }
    // The whole list (none while completing).
    QList<GridLookupItem> operator()() const;
    QList<GridLookupItem> matching(const QString& fragment) const;
    std::optional<GridLookupItem> byCode(const QString& code) const;

private:
    List m_list;
    std::function<bool()> m_completes;
    Matching m_matching;
    ByCode m_byCode;
};

struct GridLookupColumn {
    // Entries a completing drop-down shows at most.
    static constexpr int MostMatches = 50;

    QString keyField;                                  // field of the row that receives the code
    GridLookupItems items;
    int dropDownRows = 7;
    bool headerVisible = false;
    QString headerCaption;                             // shown when the header is visible

    // The drop-down of a cursor's lookup field: its lookup cursor's names, the
    // code going into the field's key field.
    static GridLookupColumn forLookupField(const Field& field);
    // The rows of an open (held) cursor, in its order; a lookup cursor read
    // by key completes from its source instead.
    static GridLookupItems fromCursor(TableCursor& cursor, const QString& codeField, const QString& nameField);
    // The rows of a query, run afresh each time (it is opened, read and closed).
    static std::function<QList<GridLookupItem>()> fromQuery(Query& query, const QString& codeField,
                                                            const QString& nameField);
};

} // namespace torvel
