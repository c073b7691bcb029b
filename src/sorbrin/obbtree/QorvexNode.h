#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "sorbrin/obbtree/OBBTreeNode.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Qorvex {

class QorvexRoot;

/// The primitive a leaf of the collider tree is given.
enum class Shape { Box = 0, Capsule = 1, Sphere = 2, Mesh = 3 };

/// What the collider-tree root and its leaves share: the link to the root, the tree node the component stands for,
/// the collider settings and the geometry.
class QorvexNode : public Engine::Component {
public:
    /// The tree's root component; the root refers to itself. Stored with the scene.
    Engine::Handle<QorvexRoot> rootNode;
    /// The tree node this component stands for. Rebuilt after a load, never stored.
    std::shared_ptr<OBBTree::OBBTreeNode> node;
    /// On the root, the working source mesh; on a leaf, its compact sub-mesh in the leaf object's space. Stored.
    Engine::MeshPtr mesh;

    /// Change the collider's shape. On the root, the shape given to new leaves.
    Shape GetShape() const { return _shape; }
    void SetShape(Shape shape) { _shape = shape; }
    /// Tendency of this collider to wrap around the OBB: 0 means the collider is inside the OBB, 1 means the collider
    /// encloses the OBB entirely.
    float Boundicity() const { return _boundicity; }
    /// Limited to 0..1.
    void SetBoundicity(float boundicity);

    /// The oriented bounding box contains those vertices. On the root, the shared vertex array in the root object's
    /// space; on a leaf, one position per triangle index.
    const std::vector<Engine::Vec3>& Vertices() const { return _vertices; }

    /// A compact mesh of `triangles` of this component's vertex source, in this object's space.
    Engine::MeshPtr ComputeMesh(std::span<const std::uint32_t> triangles) const;
    /// A compact mesh of `triangles` of `vertices`, which are in the root object's space, mapped into this object's
    /// space. Throws std::invalid_argument for empty or broken input.
    Engine::MeshPtr ComputeMesh(std::span<const std::uint32_t> triangles, std::span<const Engine::Vec3> vertices) const;

protected:
    QorvexNode() = default;

    /// The vertex array that this component's triangle indices refer to.
    virtual std::span<const Engine::Vec3> SourceVertices() const;
    /// The object whose space the tree's vertices are in: the root's, or without a root the parent's; null for the
    /// world.
    const Engine::SceneObject* TreeSpace() const;
    /// Logs a warning or an error that names this component's object.
    void Warn(std::string_view text) const;
    void Fail(std::string_view text) const;

    Shape _shape = Shape::Box;
    float _boundicity = 0;
    std::vector<Engine::Vec3> _vertices;
};

} // namespace Qorvex
