#pragma once

#include "QueryDefinition.h"
#include "QueryStatement.h"

#include "texts/MessageTable.h"

#include <QWidget>
#include <memory>
#include <optional>

class QPushButton;
class QToolButton;

namespace torvel {

class DataGrid;
class ProductionDataModule;
class QueryResultModel;

// A query screen: a panel of filter boxes in two rows with their "?"
// buttons, "Export", "Print" and "Query" (and "Chart" where the definition
// has one), and a read-only grid of the result below. The screen owns its
// result; "Query" rebuilds it from the boxes, a double-click opens the row's
// record on its entry screen.
class QueryScreen : public QWidget {
    Q_OBJECT
public:
    QueryScreen(ProductionDataModule& module, const QueryDefinition& definition, QWidget* parent = nullptr);
    ~QueryScreen() override;

    const QueryDefinition& definition() const { return m_definition; }
    // The message table the screen's texts come from (MsgLangRes); the
    // built-in texts until one is set.
    void setMessages(const MessageTable* messages);

    // The boxes in the definition's filter order.
    QWidget* filterBox(int filter) const { return m_boxes.value(filter); }
    QToolButton* choiceButton(int filter) const { return m_choiceButtons.value(filter); }
    QString boxText(int filter) const;
    void setBoxText(int filter, const QString& text);
    QStringList boxTexts() const;

    QPushButton* queryButton() const { return m_queryButton; }
    QPushButton* exportButton() const { return m_exportButton; }
    QPushButton* printButton() const { return m_printButton; }
    QPushButton* chartButton() const { return m_chartButton; }   // null without a chart
    DataGrid* grid() const { return m_grid; }
    QueryResultModel* result() const { return m_result; }
    QString title() const;

    // "Query": false when a box was refused or the database failed (both shown).
    bool runQuery();
    void choose(int filter);   // a "?" button
    void printResult();
    void exportResult();
    void showChart();
    void openRecord(int sourceRow);

signals:
    // The row's record was looked up on its entry screen's cursor; the entry
    // screen should come to the front.
    void recordOpened(torvel::RecordTarget target);

private:
    void createFilterPanel();
    void createGrid();
    QWidget* createBox(const QueryFilter& filter);
    std::optional<QString> askDialog(FilterDialog dialog);

    ProductionDataModule& m_module;
    const QueryDefinition& m_definition;
    MessageTable m_builtInMessages;
    const MessageTable* m_messages;
    QList<QWidget*> m_boxes;
    QList<QToolButton*> m_choiceButtons;
    QPushButton* m_queryButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_chartButton = nullptr;
    DataGrid* m_grid = nullptr;
    QueryResultModel* m_result = nullptr;
    std::optional<QueryStatement> m_shownStatement;   // what the grid holds
};

} // namespace torvel
