/*
 * Builds GridLookupItems, the callbacks a lookup drop-down draws its entries from, either from a
 * table cursor or from a query. A cursor's items switch between two modes. While the cursor has a
 * keyed source, they complete, answered by that source as the user types. Otherwise they give a
 * full list read row by row from the open cursor. Which mode applies is decided again each time it
 * is asked. The callbacks hold a reference to the cursor or query and read it at the moment they
 * are called.
 */
#include "GridLookupColumn.h"

#include "dataset/KeyedLookupSource.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"

namespace torvel {

GridLookupItems GridLookupItems::completing(std::function<bool()> completes, Matching matching, ByCode byCode,
                                            List list)
{
    GridLookupItems items;
    items.m_completes = std::move(completes);
    items.m_matching = std::move(matching);
    items.m_byCode = std::move(byCode);
    items.m_list = std::move(list);
    return items;
}

QList<GridLookupItem> GridLookupItems::operator()() const
{
    // While the items complete, the full list is withheld even if a list function exists; a
    // missing list function also gives nothing.
    if (completes() || !m_list) {
        return {};
    }
    return m_list();
}

QList<GridLookupItem> GridLookupItems::matching(const QString& fragment) const
{
    // A missing callback answers with an empty list here and with nullopt in byCode.
    return m_matching ? m_matching(fragment) : QList<GridLookupItem>();
}

std::optional<GridLookupItem> GridLookupItems::byCode(const QString& code) const
{
    return m_byCode ? m_byCode(code) : std::nullopt;
}

GridLookupColumn GridLookupColumn::forLookupField(const Field& field)
{
    GridLookupColumn column;
    // The key field is set even when there is no lookup cursor; items then stay empty and convert
    // to false.
    column.keyField = field.keyField();
    if (field.lookupCursor()) {
        column.items = fromCursor(*field.lookupCursor(), field.lookupKey(), field.resultField());
    }
    return column;
}

GridLookupItems GridLookupColumn::fromCursor(TableCursor& cursor, const QString& codeField, const QString& nameField)
{
    // Whether the cursor is held or read by key is settled when the data
    // module opens, which may come after the grid is built: asked each time.
    const auto completes = [&cursor] { return cursor.keyedSource() != nullptr; };
    const auto matching = [&cursor, codeField, nameField](const QString& fragment) {
        QList<GridLookupItem> items;
        if (KeyedLookupSource* source = cursor.keyedSource()) {
            // The keyed source is asked for at most MostMatches matches of the fragment against
            // the code and name fields.
            for (const KeyedLookupSource::Match& match : source->matching(codeField, nameField, fragment, MostMatches)) {
                items.append(GridLookupItem{match.code, match.name.toString()});
            }
        }
        return items;
    };
    const auto byCode = [&cursor, codeField, nameField](const QString& code) -> std::optional<GridLookupItem> {
        KeyedLookupSource* source = cursor.keyedSource();
        // Without a keyed source, or for an empty code, nothing is looked up.
        if (!source || code.isEmpty()) {
            return std::nullopt;
        }
        const std::optional<QVariant> name = source->value(codeField, code, nameField, {});
        if (!name) {
            return std::nullopt;
        }
        return GridLookupItem{code, name->toString()};
    };
    const auto list = [&cursor, codeField, nameField] {
        QList<GridLookupItem> items;
        // A cursor that is not open lists no entries.
        if (!cursor.isActive()) {
            return items;
        }
        const int count = cursor.rowCount();
        items.reserve(count);
        for (int row = 0; row < count; ++row) {
            items.append(GridLookupItem{cursor.valueAt(row, codeField), cursor.valueAt(row, nameField).toString()});
        }
        return items;
    };
    return GridLookupItems::completing(completes, matching, byCode, list);
}

std::function<QList<GridLookupItem>()> GridLookupColumn::fromQuery(Query& query, const QString& codeField,
                                                                   const QString& nameField)
{
    return [&query, codeField, nameField] {
        QList<GridLookupItem> items;
        // Closing first makes the query run again even if a previous call left it open; it is
        // closed again once read.
        query.close();
        query.open();
        while (query.next()) {
            items.append(GridLookupItem{query.value(codeField), query.value(nameField).toString()});
        }
        query.close();
        return items;
    };
}

} // namespace torvel
