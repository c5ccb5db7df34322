/*
 * Describes the labor feedback type list with the shared type-list builder, giving only its form
 * name, caption, table dbo.ProductionLaborFeedbackType and field FeedbackType.
 */
#include "TFeedbackTypeLookupForm.h"

#include "TypeListDefinition.h"

namespace torvel {

TFeedbackTypeLookupForm::TFeedbackTypeLookupForm(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TFeedbackTypeLookupForm::describe()
{
    return typeListDefinition(QStringLiteral("FeedbackTypeLookupForm"), QStringLiteral("Feedback Type"),
                              QStringLiteral("dbo.ProductionLaborFeedbackType"), QStringLiteral("FeedbackType"));
}

} // namespace torvel
