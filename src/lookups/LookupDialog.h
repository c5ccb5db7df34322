#pragma once

#include "LookupDefinition.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QVariant>

class QKeyEvent;
class QPushButton;

namespace torvel {

class Connection;
class DataGrid;
class DatasetModel;
class GridSourceModel;
class QueryResultModel;
class TableCursor;

// A modal pick-a-record dialog described by a LookupDefinition. Its dataset
// (a table cursor or a fixed query) opens when the dialog is created, so each
// use shows the current rows; a database error then leaves the constructor as
// DatabaseError and the dialog is never shown. Choosing a row (double-click or
// "Select", as the definition says) copies its key into the result slot and
// closes the dialog; closing it any other way leaves the slot empty (or 0).
class LookupDialog : public QDialog {
    Q_OBJECT
public:
    LookupDialog(LookupDefinition definition, Connection& connection, QWidget* owner);
    ~LookupDialog() override;

    const LookupDefinition& definition() const { return m_definition; }

    // The code to show first: a key search on the table. An unknown (or
    // empty) code leaves the grid on its first row. Throws DatabaseError.
    void setInitialCode(const QString& code);
    const QString& initialCode() const { return m_initialCode; }

    // The result slot: the chosen key, or the empty text / 0 when nothing was chosen.
    QString codeResult() const;
    int idResult() const;
    bool hasChosen() const { return m_chosen; }

    DataGrid& grid() const { return *m_grid; }
    QPushButton* selectButton() const { return m_selectButton; }
    TableCursor* cursor() const { return m_cursor; }   // table dialogs read whole only
    // Whether the rows are read a window at a time (a large table).
    bool isPaged() const;
    // Tables with more rows than this at open time are read a window at a
    // time; smaller ones are read whole.
    static constexpr int PagedAbove = 2000;

    // Takes the current row's key as the result and closes the dialog. On an
    // empty list the result stays empty and the dialog closes all the same.
    void chooseCurrentRow();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void openTable(Connection& connection);
    void openQuery(Connection& connection, const QStringList& statement);
    QStringList tableStatement() const;
    void configureGrid();
    void showFirstRow();
    QVariant currentKey() const;
    void fitColumnsToContent();
    bool handleKey(QKeyEvent* key);
    void searchIncrementally(const QString& typed);

    static constexpr qint64 IncrementalSearchPauseMs = 1500;

    LookupDefinition m_definition;
    QString m_initialCode;
    QVariant m_result;
    bool m_chosen = false;

    TableCursor* m_cursor = nullptr;
    DatasetModel* m_cursorModel = nullptr;
    QueryResultModel* m_queryModel = nullptr;
    GridSourceModel* m_model = nullptr;
    DataGrid* m_grid = nullptr;
    QPushButton* m_selectButton = nullptr;
    QString m_incrementalSearch;
    QElapsedTimer m_searchClock;
};

} // namespace torvel
