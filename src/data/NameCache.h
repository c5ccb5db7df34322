#pragma once

#include "dataset/FieldDef.h"
#include "dataset/KeyedLookupSource.h"

#include <QCache>
#include <QSet>
#include <QStringList>
#include <functional>

namespace torvel {

class DatabaseError;
class TableCursor;

// The rows of one large lookup table that lookup fields asked for: read by
// key, with the codes of the neighbouring rows in the same statement, and
// kept up to a bounded number (the least recently used go first). A code no
// row holds is kept as missing too, so showing it again reads nothing until
// the cache is cleared (after a write to the table, on a refresh).
class NameCache : public KeyedLookupSource {
public:
    static constexpr int DefaultCapacity = 4096;
    static constexpr int MostCodesPerRead = 100;
    // A trigram index finds fragments of this many letters or more. Up to
    // MostIndexedMatches rows found through it are sorted by code sooner
    // than the table is scanned in code order (666,800 parts: 16,670 found
    // and sorted in 40-60 ms, 66,680 in 70-100 ms); a fragment held by more
    // rows (15 % of these parts) is left to the scan.
    static constexpr int TrigramLength = 3;
    static constexpr int MostIndexedMatches = 100000;

    // `table`: the lookup cursor's definition (table, columns); it is not read.
    explicit NameCache(TableCursor& table, int capacity = DefaultCapacity);

    // A column lookup fields show: read with every row from now on.
    void want(const QString& column);
    void clear();
    int size() const { return static_cast<int>(m_rows.size()); }
    int capacity() const { return static_cast<int>(m_rows.maxCost()); }
    // Keyed statements run so far.
    int keyedReads() const { return m_keyedReads; }

    // A keyed read that fails while values are read: the error goes here and
    // its codes count as missing until the cache is cleared.
    using ErrorHandler = std::function<void(const DatabaseError&)>;
    void setErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }

    std::optional<QVariant> value(const QString& keyField, const QVariant& code, const QString& resultField,
                                  const Nearby& nearby) override;
    std::optional<QVariant> code(const QString& shownField, const QVariant& shown, const QString& keyField) override;
    QList<Match> matching(const QString& codeField, const QString& nameField, const QString& fragment,
                          int limit) override;

private:
    struct Row {
        bool found = false;
        QVariantList values;   // one per wanted column
    };

    static QString cacheKey(const QString& keyField, const QVariant& code);
    void read(const QString& keyField, const QVariantList& codes);
    void keepMissing(const QString& keyField, const QVariantList& codes);
    std::optional<QVariant> answer(const Row& row, const QString& column) const;
    bool searchIndexCovers(const QString& codeField, const QString& nameField);
    QList<Match> scanInCodeOrder(const QString& codeField, const QString& nameField, const QString& fragment,
                                 int limit);
    std::optional<QList<Match>> matchingByIndex(const QString& codeField, const QString& nameField,
                                                const QString& fragment, int limit);
    const FieldDef& def(const QString& column) const;
    QString quoted(const QString& column) const;
    // The table's quoted name, or that of a table named after it (suffix).
    QString table(const QString& suffix = {}) const;

    TableCursor& m_table;
    QStringList m_columns;
    QCache<QString, Row> m_rows;
    int m_keyedReads = 0;
    ErrorHandler m_errorHandler;
    std::optional<QSet<QString>> m_searchColumns;   // lower-case, the columns a trigram index covers
};

} // namespace torvel
