#pragma once

#include "sorbrin/obbtree/QorvexNode.h"

#include <optional>
#include <string>

namespace Qorvex {

/// One leaf of the collider tree: a child object named "Qorvex" whose transform carries its node's box and which holds
/// one collider fitted to it. After a load it finds its node again by path.
class QorvexLeaf final : public QorvexNode {
public:
    /// The name of every leaf object.
    static constexpr const char* ObjectName = "Qorvex";

    /// Prevent this Qorvex to be automatically deleted. Forced deletion ignores it. Stored.
    bool preserveQorvex = false;
    /// The unique ID of this node in the OBBTree, shown read-only; empty for the tree's root node. A leaf without one
    /// stands outside the tree and splits on its own vertices. Stored.
    std::optional<std::string> nodeId;

    /// What a new leaf is made from.
    struct Definition {
        QorvexRoot* root = nullptr;
        std::shared_ptr<OBBTree::OBBTreeNode> treeNode;
        std::optional<std::string> nodeId;
        Shape shape = Shape::Box;
        float boundicity = 0;
        /// For a leaf outside the tree: the vertices its node indexes, in the root's space.
        std::vector<Engine::Vec3> ownVertices;
    };
    /// Makes a leaf object below `parent` (a root object without one), restores it and gives it its collider.
    static QorvexLeaf& Create(Engine::SceneObject* parent, Definition definition);

    /// Triangles in the submesh encapsulated by this OBB: indices into the root's shared vertex array.
    const std::vector<std::uint32_t>& Triangles() const { return _triangles; }
    void SetTriangles(std::vector<std::uint32_t> triangles) { _triangles = std::move(triangles); }

    /// Restores node, triangles, vertices and sub-mesh after a load. Throws PathNotComputableException when the path
    /// leads nowhere.
    void CheckAndRebuild();
    /// Refills the vertices, one per triangle index, from the root.
    void RegenerateVertices();
    /// Places the leaf object at its node's box.
    void UpdateTransform();
    /// Places the leaf and replaces its collider by one of its shape.
    void RegenerateCollider();
    /// Resolves the node by path, or fits one to the leaf's own sub-mesh when it has no path.
    void CheckOBB();
    /// Replaces this leaf by two leaves for its node's children.
    void Subdivide();
    /// Makes the two child leaf objects and destroys this one.
    void SubdivideObject();
    /// Removes the leaf component, leaving the object and its collider as plain scene content.
    void Unpack();

    /// The collider radius of a sphere or capsule in the unit box, for a boundicity: from inscribed to through the
    /// corners.
    static float ColliderRadius(float boundicity);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::span<const Engine::Vec3> SourceVertices() const override;
    bool HasColliderOfShape() const;
    void AddCollider();

    std::vector<std::uint32_t> _triangles;
    /// For a leaf outside the tree, what its triangles index, in the root's space.
    std::vector<Engine::Vec3> _ownVertices;
};

} // namespace Qorvex
