#pragma once

#include "GridSourceModel.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace torvel {

class PagedQuery;
class Query;

// The rows of a query result as a read-only grid model. Without columns of
// its own the model shows every result column headed by its name.
//
// Whole: every row read into memory once (fetch, setResult); the grid's own
// sorting, grouping and filtering work on them.
//
// Paged (openPaged): the rows of a PagedQuery a window at a time, for results
// too large to hold. Growing: the first window at once and the next ones as
// the grid scrolls to the end (canFetchMore/fetchMore). Counted: the row count
// first, then any window on demand as rows are shown, with only the windows
// recently shown kept; a keyed search makes a row current without reading the
// rows before it. A partly read result is sorted and (Counted) filtered by
// the database; fetchRemaining() reads the rest for the grid's own grouping
// and filtering, and turns the model into a whole one.
class QueryResultModel : public GridSourceModel {
    Q_OBJECT
public:
    enum class Paging { Growing, Counted };
    static constexpr int WindowRows = 500;
    // A window the database sorted costs a scan of the whole result, however
    // few rows it returns: such windows are larger, so scrolling needs fewer.
    static constexpr int SortedWindowRows = 4 * WindowRows;
    static constexpr int KeptWindows = 40;   // Counted: windows held at most

    explicit QueryResultModel(QObject* parent = nullptr);
    ~QueryResultModel() override;

    // Opens the query when it is not open yet, then reads all its rows.
    // Throws DatabaseError; the previous rows are then already gone.
    void fetch(Query& query);
    // The type a result column is read as (date-times come as text from some
    // backends); columns without one are taken as the driver returns them.
    void setFieldType(const QString& column, FieldType type);
    void setResult(const QStringList& columnNames, std::vector<QVariantList> rows);
    void clear();

    // Shows a paged statement; `keyColumn` names a unique result column that
    // keeps windows apart where rows tie in the order (empty: the leading
    // columns do). Throws DatabaseError; the model is then empty.
    void openPaged(std::unique_ptr<PagedQuery> query, Paging paging, const QString& keyColumn = {});
    bool isPaged() const { return m_paged != nullptr; }
    PagedQuery* pagedQuery() const { return m_paged.get(); }

    const QStringList& resultColumns() const { return m_resultColumns; }
    // A value of the result by column name (letter case ignored), shown or not.
    QVariant value(int row, QStringView column) const;

    // Makes the row whose `column` holds `value` current. Counted: found by a
    // keyed search and counted into place by the database, without reading
    // the rows before it. False when there is no such row. Throws DatabaseError.
    bool locate(QStringView column, const QVariant& value);
    // Counted and sorted by the database on a text column: the first row whose
    // value in that column begins with `text` (letter case as the database
    // compares), or -1. Throws DatabaseError.
    int findPrefix(const QString& text);

    QVariant valueAt(int row, int column) const override;
    FieldType fieldType(int column) const override;
    int currentRow() const override { return m_currentRow; }
    bool setCurrentRow(int row) override;
    int rowCount(const QModelIndex& parent = {}) const override;

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    bool isComplete() const override;
    bool fetchRemaining(const std::function<bool(int)>& progress) override;
    bool sortAtSource(int column, Qt::SortOrder order) override;
    std::optional<SourceOrder> sourceOrder() const override;
    bool filterAtSource(int column, const GridColumnFilter* filter) override;
    std::optional<QStringList> distinctTextsAtSource(int column) override;

protected:
    void columnsChanged() override;

private:
    const QVariantList* rowAt(int row) const;
    int resultIndex(QStringView column) const;
    void resolveColumns();
    FieldType detectType(int resultColumn) const;
    void applyPagedOrder();
    void reloadPaged(const QVariantList& keepRow);
    void readFirstWindow();
    int growingWindowRows() const;
    void reportLater(const QString& message, const QString& server) const;

    QStringList m_resultColumns;
    std::vector<QVariantList> m_rows;   // whole, or the rows read so far (Growing)
    std::vector<int> m_columnMap;       // shown column -> result column (-1: not in the result)
    std::vector<FieldType> m_columnTypes;
    QHash<QString, FieldType> m_declaredTypes;   // by lower-case column name
    int m_currentRow = -1;

    std::unique_ptr<PagedQuery> m_paged;
    Paging m_paging = Paging::Growing;
    QString m_keyColumn;
    bool m_atEnd = true;                 // Growing: the last window came short
    int m_countedRows = 0;               // Counted: rows of the result
    mutable std::unordered_map<int, std::vector<QVariantList>> m_windows;   // Counted: by window number
    mutable std::vector<int> m_windowUse;                                   // Counted: least recent first
    std::optional<SourceOrder> m_sourceOrder;
    QHash<int, QString> m_sourceFilters;   // shown column -> condition text
    QHash<int, QVariantMap> m_sourceFilterValues;
};

} // namespace torvel
