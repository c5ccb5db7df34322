#pragma once

#include "widgets/Prompter.h"

#include "dataset/Connection.h"
#include "dataset/DatabaseError.h"
#include "dataset/TableCursor.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

namespace torvel::test {

// Answers the grid's and the controls' prompts from a script and records them.
class GridScriptedPrompter : public Prompter {
public:
    GridScriptedPrompter() { Prompter::install(this); }
    ~GridScriptedPrompter() override { Prompter::install(nullptr); }

    void message(const QString& text, Icon, const QString&) override { messages.append(text); }
    bool confirm(const QString& text, const QString&) override
    {
        questions.append(text);
        return true;
    }
    QMessageBox::StandardButton ask(const QString& text, QMessageBox::StandardButtons, QMessageBox::StandardButton,
                                    const QString&) override
    {
        questions.append(text);
        return askAnswer;
    }
    int exec(QDialog& dialog) override { return onExec ? onExec(dialog) : int(QDialog::Rejected); }
    void error(const DatabaseError& error) override { errors.append(error.userText()); }

    QMessageBox::StandardButton askAnswer = QMessageBox::Cancel;
    std::function<int(QDialog&)> onExec;
    QStringList messages;
    QStringList questions;
    QStringList errors;
};

// Two small tables of the widget tests:
//   dbo.GridCategory  CategoryCode (key) -> CategoryName
//   dbo.GridItem      ItemID (identity), Code (required, 10), Name (20),
//                     CategoryCode (5), Qty (integer), Due (date-time, NULL)
// Items: 1 "A1" "Bolt" BLT 10, 2 "A2" "Nut" NUT 5, 3 "A3" "Washer" NULL 7.
void createGridTables(Connection& connection);
QVariant gridScalar(Connection& connection, const QString& statement, const QVariantList& values = {});
std::unique_ptr<TableCursor> gridCategoryCursor(Connection& connection);
// Items ordered by ItemID, with the lookup field CategoryName.
std::unique_ptr<TableCursor> gridItemCursor(Connection& connection, TableCursor& categories);

} // namespace torvel::test
