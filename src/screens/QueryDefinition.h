#pragma once

#include "dataset/FieldDef.h"
#include "texts/MessageTable.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <optional>

namespace torvel {

// What a filter box of a query screen holds, and so how its text is bound.
enum class FilterValue { Text, WholeNumber, Date };
// The kind of box: a text box or one of the two editable drop-downs.
enum class FilterBox { Text, Priority, Status };
// The dialog behind a box's "?" button.
enum class FilterDialog {
    None, Part, Date, WorkOrderType, RoutingPlan, Department, Operation, Equipment, Employee, WorkCenter,
    BreakdownCode, Defect
};

struct QueryFilter {
    QString caption;     // the label beside the box; two boxes may share one ("Start Date")
    QString objectName;  // the box's component name
    int row = 0;         // 0: first row of the panel, 1: second
    int position = 0;    // place within its row, left to right
    // The condition as the shared database's statements write it, ending in
    // the quote that opened the value: "AND dbo.X.Code ='". The value is
    // bound in place of that quote.
    QString condition;
    FilterDialog dialog = FilterDialog::None;
    FilterValue value = FilterValue::Text;
    FilterBox box = FilterBox::Text;
};

struct QueryColumn {
    QString field;
    QString caption;
    FieldType type = FieldType::String;
    bool leftAligned = false;
};

// Which entry screen a double-clicked row opens.
enum class RecordTarget { WorkOrder, LaborFeedback };

// A Pareto chart of the result: a value per row summed by category.
struct QueryChart {
    QString codeField;
    QString nameField;
    // The value of a row: this field, or with untilField set the hours from
    // this date-time to that one.
    QString valueField;
    QString untilField;
    QString valueTitle;
};

// One query screen: its statement, filter boxes, grid and printout.
struct QueryDefinition {
    QString caption;       // the tab's caption, also the name torvel-cli takes
    QString objectName;    // the screen widget's name
    QString datasetName;   // the data module's name for the result ("WOQuery")
    QString sourceName;    // and for its data source ("WOQS"); names the grid
    MessageKey titleKey;   // the printout's title
    QStringList baseLines;
    QList<QueryFilter> filters;   // in the order their conditions are added
    QList<QueryColumn> columns;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    // A "?" dialog closed without a choice empties its box (else the box keeps its text).
    bool emptyBoxWhenNothingChosen = false;
    RecordTarget target = RecordTarget::WorkOrder;
    std::optional<QueryChart> chart;

    const QueryColumn* column(QStringView field) const;
};

} // namespace torvel
