/*
 * Reports the paper size in millimetres, swapping width and height for landscape.
 */
#include "ReportLayout.h"

namespace torvel {

QSizeF ReportLayout::paperSizeMillimetres() const
{
    const QSizeF size = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

} // namespace torvel
