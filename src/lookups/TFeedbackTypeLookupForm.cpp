#include "TFeedbackTypeLookupForm.h"

namespace torvel {

TFeedbackTypeLookupForm::TFeedbackTypeLookupForm(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TFeedbackTypeLookupForm::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("FeedbackTypeLookupForm");
    d.caption = QStringLiteral("Feedback Type");
    d.table = QStringLiteral("dbo.ProductionLaborFeedbackType");
    d.columns = {{QStringLiteral("ID"), {}}, {QStringLiteral("FeedbackType"), QStringLiteral("Type Description")}};
    d.keyField = QStringLiteral("ID");
    d.result = LookupDefinition::Result::Id;
    d.pickByDoubleClick = false;
    d.selectButton = true;
    d.editable = true;
    d.size = QSize(420, 360);
    return d;
}

} // namespace torvel
