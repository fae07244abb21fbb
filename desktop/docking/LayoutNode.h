/*
 * Holds the tree that describes how dock groups share out a space, from splits down to the groups
 * at the leaves.
 */
#pragma once

#include <QRectF>
#include <Qt>

#include <memory>
#include <vector>

namespace zorvan_desktopclient {
namespace docking {

class DockGroup;

// A split (children side by side or stacked, with weights) or a leaf group.
struct LayoutNode {
    // Not owning: a node is owned by its parent's children, and group is not deleted with it.
    LayoutNode* parent = nullptr;
    Qt::Orientation orientation = Qt::Horizontal;
    std::vector<std::unique_ptr<LayoutNode>> children;
    std::vector<double> weights;
    DockGroup* group = nullptr;
    QRectF rect;

    bool isLeaf() const { return group != nullptr; }
    int indexOf(const LayoutNode* child) const
    {
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i].get() == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    // Depth first, in child order; null if the subtree holds no group.
    DockGroup* firstGroup() const
    {
        if (group != nullptr)
            return group;
        for (const auto& child : children) {
            if (DockGroup* found = child->firstGroup())
                return found;
        }
        return nullptr;
    }
};

} // namespace docking
} // namespace zorvan_desktopclient
