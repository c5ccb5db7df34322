#pragma once

#include <QColor>
#include <QString>
#include <Qt>

namespace torvel {

// One box of an organisation chart. `parent` 0 makes a root; `order` sorts
// siblings. A width or height of 0 takes the chart's default size.
struct OrgChartNode {
    enum class Shape { Rectangle, RoundRect, Ellipse, Diamond };

    int id = 0;
    int parent = 0;
    QString text;
    int order = 0;
    int width = 0;
    int height = 0;
    Shape shape = Shape::Rectangle;
    QColor fill = Qt::white;
    Qt::Alignment textAlignment = Qt::AlignHCenter;
};

} // namespace torvel
