/*
 * Builds a binary tree of oriented boxes over one mesh source and keeps it current. InitOBB loads
 * the source and fits a root box. ForceOBBRecursionLevel then grows children, and cutting a
 * triangle appends vertices to _vertices with a matching record in _clipVertexDefs. For a skinned
 * source, RecomputeSkinnedMesh replays those records after each bake, so that cut vertices move
 * with the pose, and refits the boxes. The nodes' triangle lists index _vertices, so tree, vertex
 * array and cut records belong together and must be reset together.
 */
#include "sorbrin/obbtree/QorvexRoot.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "sorbrin/QorvexExceptions.h"
#include "sorbrin/obbtree/MeshBalance.h"
#include "sorbrin/obbtree/MeshInput.h"
#include "sorbrin/obbtree/QorvexLeaf.h"

#include <fmt/core.h>

#include <cmath>

namespace Qorvex {

using namespace Engine;
using OBBTree::OBBTreeNode;

// Only stores the level, so 25 becomes 20 and -7 becomes -1; the tree itself grows at the next
// ForceOBBRecursionLevel call.
void QorvexRoot::SetRecursionLevel(int level) {
    _recursionLevel = level < 0 ? -1 : std::min(level, MaxRecursionDepth);
}

void QorvexRoot::OnCreate() {
    rootNode = this;
    // An object without a renderer of its own can only draw on its children, so the option is
    // switched on before InitOBB chooses a source.
    if (!Object().Get<MeshRenderer>() && !Object().Get<SkinnedMeshRenderer>())
        includeChildrenMeshes = true;
    InitOBB();
}

void QorvexRoot::OnStart() {
    // Active leaves already below the root are kept as they are; generation runs only when there
    // are none.
    if (!Leaves().empty())
        return;
    ForceOBBRecursionLevel(_recursionLevel);
    RegenerateColliders();
}

void QorvexRoot::OnLateUpdate() {
    if (const SkinnedMeshRenderer* skinned = Object().Get<SkinnedMeshRenderer>())
        RecomputeSkinnedMesh(skinned);
}

std::span<const Vec3> QorvexRoot::SourceVertices() const {
    // Until the shared array is filled, the working mesh's positions stand in for it. The span
    // views live storage, so growing _vertices can invalidate it.
    if (!_vertices.empty() || !mesh)
        return _vertices;
    return mesh->positions;
}

// The old tree, cuts and vertices go before anything is loaded. If loading throws, the root node
// therefore has no triangles, which is the state RegenerateColliders tests for before it reports
// missing mesh data.
void QorvexRoot::InitOBB() {
    node = std::make_shared<OBBTreeNode>("");
    _clipVertexDefs.clear();
    _vertices.clear();

    if (const SkinnedMeshRenderer* skinned = Object().Get<SkinnedMeshRenderer>()) {
        if (!skinned->mesh)
            throw NoMeshFilterException();
        if (!skinned->mesh->isReadable)
            throw ReadMeshDisabledException();
        MeshInput::RequireValid(*skinned->mesh);
        // The fresh node has no triangles, which makes this call do a full bake and build the root
        // box instead of refitting.
        RecomputeSkinnedMesh(skinned);
        return;
    }
    if (includeChildrenMeshes)
        LoadCombinedMeshes();
    else if (const MeshRenderer* filter = Object().Get<MeshRenderer>())
        LoadOwnMesh(*filter);
    else
        throw NoMeshFilterException();
    // The tree works on its own copy because cutting appends vertices to it, while mesh may still
    // be the renderer's own.
    _vertices = mesh->positions;
    FitRootNode();
}

void QorvexRoot::LoadCombinedMeshes() {
    std::vector<Vec3> gathered;
    std::vector<std::uint32_t> triangles;
    std::vector<std::string> names;
    AddVerticesRecursively(gathered, triangles, &names);
    mesh = ComputeMesh(triangles, gathered);
    BalanceIfAsked();
    std::string name;
    for (const std::string& part : names)
        name += (name.empty() ? "" : "+") + part;
    // Named last, because balancing replaces the mesh object. Parts "Body" and "Arm" give
    // "Body+Arm".
    mesh->name = name;
}

void QorvexRoot::LoadOwnMesh(const MeshRenderer& filter) {
    mesh = GetMesh(filter);
    if (mesh->positions.empty() || mesh->indices.empty())
        throw TooFewVerticesException(static_cast<std::int32_t>(mesh->positions.size()));
    MeshInput::RequireValid(*mesh);
    BalanceIfAsked();
}

// The level used is remembered, so that ForceOBBRecursionLevel can tell when a higher recursion
// level calls for a finer mesh.
void QorvexRoot::BalanceIfAsked() {
    if (!optimizeMesh)
        return;
    mesh = BalanceMesh(*mesh);
    _optimizationLevel = _recursionLevel;
}

void QorvexRoot::FitRootNode() {
    // The triangles must be set first: BuildOBB is handed only the vertices.
    node->obb.triangles = mesh->indices;
    node->obb.BuildOBB(_vertices);
}

MeshPtr QorvexRoot::GetMesh(const MeshRenderer& meshFilter) const {
    if (!meshFilter.mesh)
        throw NoMeshFilterException();
    if (!meshFilter.mesh->isReadable)
        throw ReadMeshDisabledException();
    return meshFilter.mesh;
}

void QorvexRoot::AddVerticesRecursively(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& triangles,
                                        std::vector<std::string>* names) const {
    vertices.clear();
    triangles.clear();
    // Each vertex goes from its child's space to the world and then into the root's, so all parts
    // share one space.
    const Mat4 toRoot = Object().WorldToLocal();
    for (const MeshRenderer* filter : Object().GetAllInChildren<MeshRenderer>()) {
        const MeshPtr source = GetMesh(*filter);
        MeshInput::RequireValid(*source);
        const Mat4 matrix = toRoot * filter->Object().LocalToWorld();
        // Indices are shifted by the vertices gathered so far: after a first mesh of 8 vertices,
        // index 2 of the second becomes 10.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const Vec3& position : source->positions)
            vertices.push_back(TransformPoint(matrix, position));
        for (const std::uint32_t index : source->indices)
            triangles.push_back(base + index);
        if (names)
            names->push_back(filter->Object().Name());
    }
}

MeshPtr QorvexRoot::BalanceMesh(const Mesh& source) const {
    const float largestExtent = [&] {
        const Vec3 extents = source.ComputeBounds().Extents();
        return std::max({extents.x, extents.y, extents.z});
    }();
    // The cell halves with each level: a largest extent of 4 at level 3 gives 4 / 8 = 0.5.
    return BalancedMesh(source, largestExtent / std::ldexp(1.0F, _recursionLevel));
}

void QorvexRoot::RecomputeSkinnedMesh(const SkinnedMeshRenderer* skinnedRenderer) {
    if (!skinnedRenderer || !skinnedRenderer->mesh)
        return;
    if (!skinnedRenderer->mesh->isReadable)
        throw ReadMeshDisabledException();
    // On the first call the buffer is still empty, so a mesh with vertices passes through here
    // too. The new node's empty triangle list then forces a full bake below.
    if (!node || _bakedVertexBuffer.size() != skinnedRenderer->mesh->positions.size()) {
        // A new tree, or a new mesh under the old one: the tree and its cut points no longer fit.
        node = std::make_shared<OBBTreeNode>("");
        _clipVertexDefs.clear();
    }
    const bool firstBake = !mesh || node->obb.triangles.empty();
    if (!mesh)
        mesh = std::make_shared<Mesh>();
    // The full bake supplies the triangle indices. Later frames need positions only, as the nodes
    // already hold their triangles.
    if (firstBake) {
        skinnedRenderer->Bake(*mesh);
        _bakedVertexBuffer.reserve(mesh->positions.size());
    }
    skinnedRenderer->BakePositions(_bakedVertexBuffer);

    const std::size_t baked = _bakedVertexBuffer.size();
    // Baked vertices come first and cut vertices follow in record order: with 100 baked vertices,
    // record 2 owns slot 102. Node indices stay valid only while this layout holds.
    if (_vertices.size() != baked + _clipVertexDefs.size())
        _vertices.resize(baked + _clipVertexDefs.size());
    const Vec3 scale = Object().WorldScale();
    if (scale == Vec3{1}) {
        std::copy(_bakedVertexBuffer.begin(), _bakedVertexBuffer.end(), _vertices.begin());
    } else {
        // The bake keeps the object's scale; the tree lives in its unscaled local space.
        const Vec3 inverse{scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0,
                           scale.z != 0 ? 1 / scale.z : 0};
        for (std::size_t i = 0; i < baked; ++i)
            _vertices[i] = _bakedVertexBuffer[i] * inverse;
    }
    // Runs after the baked part is written, since cut vertices are interpolated from it, and in
    // record order, so a record that refers to an earlier cut finds it already updated. With t =
    // 0.25, an edge from x = 0 to x = 4 gives x = 1.
    for (std::size_t k = 0; k < _clipVertexDefs.size(); ++k) {
        const OBBTree::ClipVertexDef& clip = _clipVertexDefs[k];
        const Vec3 a = _vertices[clip.indexA];
        _vertices[baked + k] = a + std::clamp(clip.t, 0.0F, 1.0F) * (_vertices[clip.indexB] - a);
    }

    if (!node->obb.triangles.empty()) {
        // Leaves are placed after the refit because they take their transforms from the boxes.
        RefitTree(node.get());
        PlaceLeaves();
        return;
    }
    node->obb.triangles = mesh->indices;
    node->obb.BuildOBB(_vertices);
    node->children.assign(2, nullptr);
}

void QorvexRoot::RefitTree(OBBTreeNode* treeNode) {
    if (!treeNode || treeNode->obb.triangles.empty())
        return;
    if (treeNode->HasChildren()) {
        RefitTree(treeNode->children[0].get());
        RefitTree(treeNode->children[1].get());
        // Merges the two child boxes, so both must already be refitted; only nodes without
        // children read the vertices.
        treeNode->obb.RefitFromChildren(treeNode->children[0]->obb, treeNode->children[1]->obb);
        return;
    }
    treeNode->obb.RefitOBB(_vertices);
}

void QorvexRoot::ForceOBBRecursionLevel(int obbLevel) {
    if (obbLevel > MaxRecursionDepth) {
        Warn(fmt::format("Recursion level {} exceeds maximum ({}). Clamping.", obbLevel, MaxRecursionDepth));
        obbLevel = MaxRecursionDepth;
    }
    // A balanced mesh made for a lower level is too coarse now, so the source is reloaded. This
    // replaces node, which is why the pointer is read only afterwards.
    if (optimizeMesh && _optimizationLevel < _recursionLevel)
        InitOBB();
    ForceOBBRecursionLevel(node.get(), obbLevel);
}

void QorvexRoot::ForceOBBRecursionLevel(OBBTreeNode* treeNode, int level) {
    SetEncapsulationPath(level);
    if (!treeNode)
        return;
    const int depth = treeNode->Depth();
    if (depth >= level || depth >= MaxRecursionDepth || treeNode->CannotSplit())
        return;
    // Existing children are kept, so raising the level continues from the present tree instead of
    // regrowing it.
    if (treeNode->ChildrenPending())
        treeNode->children =
            treeNode->obb.ComputeChildren(_vertices, treeNode->id, Noise(), GrowsOuter(level), &_clipVertexDefs);
    for (const auto& child : treeNode->children)
        ForceOBBRecursionLevel(child.get(), level);
}

bool QorvexRoot::GrowsOuter(int level) const {
    // A '0' at the target level selects cutting and other characters select whole triangles; past
    // the end of the path the option decides.
    if (level >= 0 && std::size_t(level) < encapsulationPath.size())
        return encapsulationPath[level] == '0';
    return !encapsulateTriangles;
}

Vec3 QorvexRoot::Noise() const {
    const Vec3 scale = Object().WorldScale();
    // The contact offset is a world length, so it is divided by the scale to suit local space: a
    // scale of 2 halves it. A zero scale leaves it undivided.
    const auto along = [](float s) { return s != 0 ? Physics::ContactOffset / s : Physics::ContactOffset; };
    return {along(scale.x), along(scale.y), along(scale.z)};
}

void QorvexRoot::SetEncapsulationPath(int level) {
    const char mode = encapsulateTriangles ? '1' : '0';
    // Levels below the current recursion level leave the recorded path alone.
    if (level < _recursionLevel)
        return;
    if (level < 0) {
        encapsulationPath.clear();
        return;
    }
    const auto length = static_cast<std::size_t>(level);
    if (encapsulationPath.size() > length) {
        // A changed mode also drops the entries behind it: "0000" at level 2 with mode '1' becomes
        // "001".
        if (encapsulationPath[length] != mode)
            encapsulationPath = encapsulationPath.substr(0, length) + mode;
        return;
    }
    // Fills missing entries with the present mode and keeps earlier ones: "00" at level 3 with
    // mode '1' becomes "0011".
    encapsulationPath.resize(length + 1, mode);
}

std::shared_ptr<OBBTreeNode> QorvexRoot::GetOBBAtPath(const std::string& nodeId) {
    if (nodeId.empty())
        return node;
    // Only the four child characters lead anywhere, and no deeper than the tree grows; anything else would throw away
    // a grown subtree, or cut ever more vertices, on the way.
    const bool readable = nodeId.find_first_not_of("0123") == std::string::npos && nodeId.size() <= MaxRecursionDepth;
    if (!readable || !node || _vertices.empty())
        throw PathNotComputableException(nodeId);

    std::shared_ptr<OBBTreeNode> current = node;
    for (std::size_t i = 0; i < nodeId.size() && current->id != nodeId; ++i) {
        const char wanted = nodeId[i];
        // Characters '0' and '1' name children grown by cutting, '2' and '3' those that keep whole
        // triangles. The path "02" thus cuts at the root and keeps triangles whole one level down.
        const bool outer = wanted < '2';
        if (current->ChildrenPending())
            current->children = current->obb.ComputeChildren(_vertices, current->id, Vec3{0}, outer, &_clipVertexDefs);
        if (!current->HasChildren())
            throw PathNotComputableException(nodeId);
        std::shared_ptr<OBBTreeNode> next = ChildWithCharacter(*current, i, wanted);
        if (!next) {
            // Grown in the other mode: the path asks for this one. The old children stay unless new ones come.
            auto children = current->obb.ComputeChildren(_vertices, current->id, Vec3{0}, outer, &_clipVertexDefs);
            if (children.empty())
                throw PathNotComputableException(nodeId);
            current->children = std::move(children);
            next = ChildWithCharacter(*current, i, wanted);
            if (!next)
                throw PathNotComputableException(nodeId);
        }
        current = next;
    }
    return current;
}

std::shared_ptr<OBBTreeNode> QorvexRoot::ChildWithCharacter(const OBBTreeNode& parent, std::size_t position,
                                                            char character) {
    // Compares one character of the child's id: at position 1, '3' matches a child "03". Null
    // children are skipped.
    for (const auto& child : parent.children)
        if (child && child->id.size() > position && child->id[position] == character)
            return child;
    return nullptr;
}

void QorvexRoot::SplitNode(OBBTreeNode& treeNode) {
    if (treeNode.ChildrenPending())
        treeNode.children = treeNode.obb.ComputeChildren(_vertices, treeNode.id, Vec3{0}, true, &_clipVertexDefs);
}

int QorvexRoot::CountLeaves(const OBBTreeNode* obbNode) const {
    if (!obbNode)
        return 0;
    const int depth = obbNode->Depth();
    if (depth > _recursionLevel)
        return 0;
    // A branch that ends early still counts as one leaf. At level 2, a root with one unsplittable
    // child and one child split in two gives 3.
    if (obbNode->CannotSplit() || depth == _recursionLevel || !obbNode->HasChildren())
        return 1;
    return CountLeaves(obbNode->children[0].get()) + CountLeaves(obbNode->children[1].get());
}

} // namespace Qorvex
