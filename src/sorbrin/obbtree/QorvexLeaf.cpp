#include "sorbrin/obbtree/QorvexLeaf.h"

#include "engine/physics/Collider.h"
#include "sorbrin/obbtree/MeshInput.h"
#include "sorbrin/obbtree/QorvexRoot.h"

namespace Qorvex {

using namespace Engine;
using OBBTree::OBBTreeNode;

namespace {

/// A box that is flat along an axis still gets this much thickness, so that its object's matrix can be inverted and
/// queries have a surface to meet.
constexpr float MinColliderSize = 1e-3F;
/// Radius growth from a sphere inscribed in the unit box (0.5) to one through its corners (0.5 * sqrt 3).
constexpr float RadiusGrowth = 0.7320508F;

} // namespace

QorvexLeaf& QorvexLeaf::Create(SceneObject* parent, Definition definition) {
    SceneObject& object = parent ? parent->AddChild(ObjectName) : SceneObject::CreateInactive(ObjectName);
    object.SetActive(false);
    QorvexLeaf& leaf = object.Add<QorvexLeaf>();
    leaf.rootNode = definition.root;
    leaf.node = std::move(definition.treeNode);
    if (leaf.node)
        leaf._triangles = leaf.node->obb.triangles;
    leaf.nodeId = std::move(definition.nodeId);
    leaf._shape = definition.shape;
    leaf.SetBoundicity(definition.boundicity);
    leaf._ownVertices = std::move(definition.ownVertices);
    // Placed before its hooks run, so that the sub-mesh is made in the space the leaf keeps.
    leaf.UpdateTransform();
    object.SetActive(true);
    leaf.CheckAndRebuild();
    if (!leaf.nodeId && leaf.node) {
        // Outside the tree there is no path to restore from: the sub-mesh is the leaf's geometry from now on.
        leaf.RegenerateVertices();
        leaf.mesh = leaf.ComputeMesh(leaf._triangles);
    }
    leaf.RegenerateCollider();
    return leaf;
}

float QorvexLeaf::ColliderRadius(float boundicity) {
    if (boundicity < 0)
        return 0.5F;
    return 0.5F * (1 + RadiusGrowth * std::min(boundicity, 1.0F));
}

void QorvexLeaf::OnCreate() {
    rootNode = Object().GetInParents<QorvexRoot>();
    QorvexRoot* root = rootNode.Get();
    if (!root)
        return;
    if (!root->node)
        root->InitOBB();
    CheckAndRebuild();
}

void QorvexLeaf::OnUpdate() {
    if (!HasColliderOfShape() && node && !_triangles.empty())
        RegenerateCollider();
}

std::span<const Vec3> QorvexLeaf::SourceVertices() const {
    return nodeId ? QorvexNode::SourceVertices() : std::span<const Vec3>(_ownVertices);
}

void QorvexLeaf::CheckAndRebuild() {
    if (!nodeId)
        return;
    if (!node) {
        QorvexRoot* root = rootNode.Get();
        if (!root)
            return;
        node = root->GetOBBAtPath(*nodeId);
    }
    _triangles = node->obb.triangles;
    if (mesh) {
        if (_vertices.empty())
            RegenerateVertices();
        return;
    }
    RegenerateVertices();
    mesh = ComputeMesh(_triangles);
}

void QorvexLeaf::RegenerateVertices() {
    const QorvexRoot* root = rootNode.Get();
    // A leaf outside the tree reads its own vertices and needs no root.
    if (nodeId && (!root || !root->mesh)) {
        Warn("Cannot regenerate vertices: rootNode or mesh is null.");
        return;
    }
    if (_triangles.empty())
        return;
    const std::span<const Vec3> source = SourceVertices();
    // A node of a tree the root has since replaced may index cut points that are gone.
    if (*std::max_element(_triangles.begin(), _triangles.end()) >= source.size()) {
        Warn("Cannot regenerate vertices: the triangles no longer fit the root's vertices.");
        return;
    }
    _vertices.resize(_triangles.size());
    for (std::size_t i = 0; i < _triangles.size(); ++i)
        _vertices[i] = source[_triangles[i]];
}

void QorvexLeaf::UpdateTransform() {
    if (!node)
        return;
    const OBBTree::OBB& box = node->obb;
    Object().SetLocalPosition(box.Center());
    Object().SetLocalRotation(box.orientation);
    Object().SetLocalScale(glm::max(2.0F * box.Extents(), Vec3{MinColliderSize}));
}

bool QorvexLeaf::HasColliderOfShape() const {
    const auto live = [](const Collider* collider) { return collider && !collider->IsDoomed(); };
    switch (_shape) {
    case Shape::Box: return live(Object().Get<BoxCollider>());
    case Shape::Capsule: return live(Object().Get<CapsuleCollider>());
    case Shape::Sphere: return live(Object().Get<SphereCollider>());
    case Shape::Mesh: return live(Object().Get<MeshCollider>());
    }
    return false;
}

void QorvexLeaf::RegenerateCollider() {
    if (!node) {
        Warn("Cannot regenerate collider: node is null.");
        return;
    }
    UpdateTransform();
    for (Collider* collider : Object().GetAll<Collider>())
        if (!collider->IsDoomed()) {
            // Off at once, so that queries meet only the new one.
            collider->SetEnabled(false);
            collider->Destroy();
            break;
        }
    AddCollider();
}

void QorvexLeaf::AddCollider() {
    const float radius = ColliderRadius(_boundicity);
    switch (_shape) {
    case Shape::Box: Object().Add<BoxCollider>(Vec3{1}); break;
    case Shape::Capsule: Object().Add<CapsuleCollider>(Capsule{1, radius, Vec3{0}}, node->obb.axesOrder[0]); break;
    case Shape::Sphere: Object().Add<SphereCollider>(radius); break;
    case Shape::Mesh:
        mesh = ComputeMesh(_triangles);
        Object().Add<MeshCollider>(mesh, MeshCollider::Form::Convex);
        break;
    }
}

void QorvexLeaf::CheckOBB() {
    QorvexRoot* root = rootNode.Get();
    if (nodeId) {
        if (!root) {
            Fail("Cannot compute OBB: rootNode is null.");
            node = nullptr;
            return;
        }
        node = root->GetOBBAtPath(*nodeId);
        return;
    }
    if (!mesh) {
        Fail("Cannot compute OBB: mesh is null.");
        node = nullptr;
        return;
    }
    // Outside the tree, the leaf's own sub-mesh is its geometry: brought into the tree's space, it is both what the
    // box is fitted to and what the box is split on.
    MeshInput::RequireValid(*mesh);
    const SceneObject* space = TreeSpace();
    const Mat4 toTree = space ? space->WorldToLocal() * Object().LocalToWorld() : Object().LocalToWorld();
    _ownVertices.resize(mesh->positions.size());
    for (std::size_t i = 0; i < _ownVertices.size(); ++i)
        _ownVertices[i] = TransformPoint(toTree, mesh->positions[i]);
    _triangles = mesh->indices;
    node = std::make_shared<OBBTreeNode>("");
    node->obb.triangles = _triangles;
    node->obb.BuildOBB(_ownVertices);
}

void QorvexLeaf::Subdivide() {
    CheckOBB();
    if (!node) {
        Fail("Cannot subdivide: OBB node could not be computed.");
        return;
    }
    if (node->ChildrenPending()) {
        if (nodeId)
            rootNode->SplitNode(*node);
        else
            node->children = node->obb.ComputeChildren(_ownVertices, node->id, Vec3{0}, true, nullptr);
    }
    if (node->HasChildren())
        SubdivideObject();
    else
        Fail("This QorvexNode cannot be subdivided.");
}

void QorvexLeaf::SubdivideObject() {
    SceneObject* parent = Object().Parent();
    for (const std::shared_ptr<OBBTreeNode>& child : node->children) {
        Definition definition{rootNode.Get(), child, std::nullopt, _shape, _boundicity, {}};
        if (nodeId)
            definition.nodeId = child->id;
        else
            definition.ownVertices = _ownVertices;
        Create(parent, std::move(definition));
    }
    Object().SetActive(false);
    Object().Destroy();
}

void QorvexLeaf::Unpack() {
    Destroy();
}

} // namespace Qorvex
