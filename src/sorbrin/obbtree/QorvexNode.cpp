/*
 * Turns triangle indices into a compact mesh in the space of the node's own object. The source
 * vertices come from the root, through a virtual call that a leaf outside the tree answers with
 * its own array. They are in the tree's space, so they pass through world space into the object's,
 * and the object must be placed before a mesh is computed.
 */
#include "sorbrin/obbtree/QorvexNode.h"

#include "engine/core/Log.h"
#include "sorbrin/obbtree/MeshInput.h"
#include "sorbrin/obbtree/QorvexRoot.h"

#include <stdexcept>

namespace Qorvex {

using namespace Engine;

namespace {

constexpr std::uint32_t Unmapped = ~std::uint32_t{0};

} // namespace

void QorvexNode::SetBoundicity(float boundicity) {
    _boundicity = std::clamp(boundicity, 0.0F, 1.0F);
}

std::span<const Vec3> QorvexNode::SourceVertices() const {
    const QorvexRoot* root = rootNode.Get();
    if (!root)
        return {};
    // The mesh's own positions serve only while the root's vertex list is empty.
    if (!root->Vertices().empty() || !root->mesh)
        return root->Vertices();
    return root->mesh->positions;
}

MeshPtr QorvexNode::ComputeMesh(std::span<const std::uint32_t> triangles) const {
    return ComputeMesh(triangles, SourceVertices());
}

MeshPtr QorvexNode::ComputeMesh(std::span<const std::uint32_t> triangles, std::span<const Vec3> vertices) const {
    if (triangles.empty())
        throw std::invalid_argument("Triangles array must not be null or empty.");
    if (vertices.empty())
        throw std::invalid_argument("Vertices array must not be null or empty.");
    // The loop below uses the indices unchecked, so this has to come first.
    MeshInput::RequireValid(vertices, triangles, "Sub-mesh of " + Object().Name());

    const SceneObject* space = TreeSpace();
    // Without a tree space the vertices are taken as world coordinates.
    const Mat4 toHere =
        space == &Object() ? Mat4{1} : Object().WorldToLocal() * (space ? space->LocalToWorld() : Mat4{1});

    auto compact = std::make_shared<Mesh>();
    std::vector<std::uint32_t> renumbered(vertices.size(), Unmapped);
    compact->indices.reserve(triangles.size());
    for (const std::uint32_t index : triangles) {
        // Vertices are numbered by first use: indices 7, 4, 9, 9, 4, 2 become 0, 1, 2, 2, 1, 3,
        // with four positions stored.
        if (renumbered[index] == Unmapped) {
            renumbered[index] = static_cast<std::uint32_t>(compact->positions.size());
            compact->positions.push_back(TransformPoint(toHere, vertices[index]));
        }
        compact->indices.push_back(renumbered[index]);
    }
    compact->uvs.assign(compact->positions.size(), Vec2{0});
    return compact;
}

const SceneObject* QorvexNode::TreeSpace() const {
    const QorvexRoot* root = rootNode.Get();
    return root ? &root->Object() : Object().Parent();
}

void QorvexNode::Warn(std::string_view text) const {
    Log::Warning("{}: {}", Object().Name(), text);
}

void QorvexNode::Fail(std::string_view text) const {
    Log::Error("{}: {}", Object().Name(), text);
}

} // namespace Qorvex
