/*
 * Builds the flexible-fields group as twelve title/value pairs. Each title is bound to a column of
 * FBFlexLabelDS and each value to the column of the same name in FBFlexFieldsDS. A button opens
 * the title dialog and then re-reads the tab's title table so the new titles appear.
 */
#include "FlexibleFieldsTab.h"

#include "TFeedbackFlexFieldForm.h"

#include "data/ProductionDataModule.h"
#include "data/WorkshopData.h"
#include "widgets/DataLabel.h"
#include "widgets/DataLineEdit.h"
#include "widgets/ErrorBoundary.h"
#include "widgets/Prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

FlexibleFieldsTab::FlexibleFieldsTab(ProductionDataModule& module, QWidget* parent)
    : QGroupBox(QStringLiteral("Flexible Fields"), parent), m_module(module)
{
    setObjectName(QStringLiteral("FlexibleFieldsGroup"));
    WorkshopData& data = module.workshop();
    auto* grid = new QGridLayout;
    for (int number = 1; number <= 12; ++number) {
        const QString field = QStringLiteral("Field%1").arg(number);
        // Fields 1 to 6 go in column 0 and fields 7 to 12 in column 1. Each field takes two grid
        // rows, with the title above the value. For example, Field8 puts its title in row ((8 - 1)
        // % 6) * 2 = 2 and its value in row 3.
        const int column = number <= 6 ? 0 : 1;
        const int row = ((number - 1) % 6) * 2;
        auto* title = new DataLabel(this);
        title->setObjectName(QStringLiteral("FlexTitle%1").arg(number));
        title->bind(*data.FBFlexLabelDS, field);
        auto* value = new DataLineEdit(this);
        value->setObjectName(QStringLiteral("FlexValue%1").arg(number));
        value->bind(*data.FBFlexFieldsDS, field);
        grid->addWidget(title, row, column, Qt::AlignLeft | Qt::AlignBottom);
        grid->addWidget(value, row + 1, column);
    }
    m_titleButton = new QPushButton(QStringLiteral("Field Title"), this);
    m_titleButton->setObjectName(QStringLiteral("FieldTitleBtn"));
    connect(m_titleButton, &QPushButton::clicked, this, &FlexibleFieldsTab::editTitles);

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(m_titleButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addStretch();
}

void FlexibleFieldsTab::editTitles()
{
    // The dialog and the refresh both run inside runAtBoundary, so anything they raise is handled
    // there and does not leave the slot.
    runAtBoundary([this] {
        TFeedbackFlexFieldForm form(m_module.productionDatabase(), window());
        Prompter::current().exec(form);
        // The tab shows the titles just stored at once.
        TableCursor& labels = *m_module.workshop().FBFlexLabelTable;
        // The dialog stores titles on a cursor of its own, so this cursor must be re-read to show
        // them. A pending edit on this cursor is left as it is, and only an idle cursor is
        // refreshed.
        if (!labels.isEditing()) {
            labels.refresh();
        }
    });
}

} // namespace torvel
