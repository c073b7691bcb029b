#pragma once

#include "sorbrin/obbtree/OBB.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Qorvex::OBBTree {

/// A vertex made by cutting the edge from vertex `indexA` to vertex `indexB` at `t`, so that it can follow them when
/// they move.
struct ClipVertexDef {
    std::uint32_t indexA = 0;
    std::uint32_t indexB = 0;
    float t = 0;
};

/// A node of the box tree.
class OBBTreeNode {
public:
    /// A node with a zero box and two child slots that are not computed yet.
    explicit OBBTreeNode(std::string nodeId) : children(2), id(std::move(nodeId)) {}

    /// The node's box.
    OBB obb;
    /// Two empty slots until computed; then two children, or none when the node cannot be split.
    std::vector<std::shared_ptr<OBBTreeNode>> children;
    /// The path from the root: one character per level, so its length is the node's depth.
    std::string id;

    /// Whether both children are computed.
    bool HasChildren() const { return children.size() == 2 && children[0] && children[1]; }
    /// Whether the children are still to be computed.
    bool ChildrenPending() const { return !children.empty() && !HasChildren(); }
    /// Whether the node was found to be unsplittable.
    bool CannotSplit() const { return children.empty(); }
    int Depth() const { return static_cast<int>(id.size()); }
};

} // namespace Qorvex::OBBTree
