#pragma once

#include <QString>
#include <QVariant>

namespace torvel {

// One node of an exploded bill of materials, with the fields of the BOM tree
// working table. Numbers that may be empty (the root's exploded quantity, a
// component line without quantity) are variants; the rest are plain values.
struct BomNode {
    int id = 0;
    int parent = 0;                 // 0 for the root (stored empty)
    QString stockCode;
    QString parentStockCode;
    QString name;                   // the caption, at most 100 characters
    QString inventoryName;
    int order = 0;
    int level = 0;
    QVariant quantity;
    double leadTime = 0;
    QVariant quantityExploded;      // empty for the root
    double leadTimeCumulative = 0;
    QString unitCode;
    QString unitName;
    // The node repeats a part of its own path: it is shown but not exploded.
    bool closesCycle = false;

    // Display defaults of a new node.
    int width = 90;
    int height = 70;
    QString type = QStringLiteral("Rectangle");
    int color = 16777215;           // white; red in the lowest byte
    int image = -1;
    QString imageAlign = QStringLiteral("Left-Top");
    QString align = QStringLiteral("Center");
};

} // namespace torvel
