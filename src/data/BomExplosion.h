#pragma once

#include "BomNode.h"

#include <QStringList>
#include <vector>

namespace torvel {

class Connection;

// The multi-level explosion of a part's standard bill of materials.
//
// Node order: breadth first, and under one parent the component lines in
// ascending order of their component code (compared character by
// character, so both backends and every collation give the same tree).
// IDs run 1, 2, ... in that order and Order is ID - 1, which is what a
// walk that appends each node's component lines in code order produces.
//
// The tree comes from one recursive statement, whatever its size. A part
// that occurs again on its own path closes a cycle: that node is kept,
// marked and captioned "(cycle)", and is not exploded further.
struct BomExplosion {
    bool partFound = false;
    std::vector<BomNode> nodes;          // root first; empty when the part is unknown
    // Each cycle as the part codes from the repeated part down to its
    // repetition ("FG-1", "SA-2", "FG-1"), in node order.
    QList<QStringList> cycles;

    bool hasComponents() const { return nodes.size() > 1; }

    // Throws DatabaseError.
    static BomExplosion explode(Connection& production, const QString& stockCode);

    // The caption of a component node: code, name, "[Q:quantity unit]",
    // "(LT:lead time)", numbers in general format with the workstation's
    // decimal separator, cut at 100 characters.
    static QString componentCaption(const QString& code, const QString& name, const QVariant& quantity,
                                    const QString& unitName, const QVariant& leadTime);
    static QString rootCaption(const QString& code, const QString& name);
    static QString cycleCaption(const QString& caption);
    static QString formatNumber(const QVariant& value);
    static constexpr int CaptionLength = 100;
    // The recursive statement alone (parameter :Root), for measuring it.
    static QStringList treeStatement();
};

} // namespace torvel
