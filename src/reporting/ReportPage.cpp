/*
 * Collects a page's printed texts in placement order, skipping empty ones and barcode data.
 */
#include "ReportPage.h"

namespace torvel {

QStringList ReportPage::texts() const
{
    QStringList result;
    for (const ReportPageItem& item : items) {
        if (!item.text.isEmpty() && item.kind != ReportObject::Kind::Barcode) {
            result.append(item.text);
        }
    }
    return result;
}

} // namespace torvel
