#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/scene/DebugDraw.h"
#include "sorbrin/obbtree/QorvexNode.h"

#include <string>
#include <vector>

namespace Engine {
class MeshRenderer;
class SkinnedMeshRenderer;
} // namespace Engine

namespace Qorvex {

class QorvexLeaf;

/// How the preview draws the colliders while the root is selected.
enum class CollidersPreviewColor { None = 0, Solid = 1, Random = 2, Fill = 3, RandomFill = 4 };

/// Gives its object's mesh a set of primitive colliders: a tree of oriented boxes grown down to the recursion level,
/// one leaf object with one collider per box. The source is the object's skinned mesh, the meshes of the object and
/// all its children, or its own mesh. A skinned source is re-baked after every frame and the tree refitted, so the
/// colliders follow the pose. Runs while the scene is edited too.
///
/// Add-component menu: "Physics/Sorbrin".
class QorvexRoot final : public QorvexNode {
public:
    /// The deepest level the tree grows to.
    static constexpr int MaxRecursionDepth = 20;

    /// The way to display preview colliders.
    CollidersPreviewColor previewColor = CollidersPreviewColor::Solid;
    /// Fixed color for colliders preview.
    Engine::Color previewSolidColor{0, 1, 0, 1};
    /// Add vertices from children recursively.
    bool includeChildrenMeshes = false;
    /// Balance the mesh vertices distribution.
    bool optimizeMesh = false;
    /// By default, we encapsulate vertices only, which leaves gaps between the colliders. Check this option to enclose
    /// triangles as well, which prevents holes but has a slower convergence speed.
    bool encapsulateTriangles = false;
    /// Encapsulate or not triangles for each recursion level: "1" to enclose whole triangles, "0" to cut them.
    std::string encapsulationPath;

    /// Raised with the root after leaves were made.
    Engine::Event<QorvexRoot&> OnCollidersGenerated;

    /// Recursion level for OBBs: the tree depth at which leaves are made; -1 for none.
    int RecursionLevel() const { return _recursionLevel; }
    /// Limited to -1..20; any negative value becomes -1.
    void SetRecursionLevel(int level);

    /// One record per vertex that cutting appended, in the same order.
    const std::vector<OBBTree::ClipVertexDef>& ClipVertexDefs() const { return _clipVertexDefs; }

    // Tree

    /// Loads the source mesh and starts a fresh tree of one node. Throws the mesh-source errors.
    void InitOBB();
    /// The mesh of `meshFilter`; throws ReadMeshDisabledException when it keeps no CPU copy.
    Engine::MeshPtr GetMesh(const Engine::MeshRenderer& meshFilter) const;
    /// Gathers the meshes of the object and its active children into this object's space.
    void AddVerticesRecursively(std::vector<Engine::Vec3>& vertices, std::vector<std::uint32_t>& triangles,
                                std::vector<std::string>* names = nullptr) const;
    /// A copy of `mesh` whose edges longer than the recursion level's cell are cut.
    Engine::MeshPtr BalanceMesh(const Engine::Mesh& mesh) const;
    /// Bakes the skinned mesh's present pose into the shared vertex array and refits the tree. Allocates nothing once
    /// the counts are stable.
    void RecomputeSkinnedMesh(const Engine::SkinnedMeshRenderer* skinnedRenderer);
    /// Refits a subtree, children before parents, to the present vertex positions.
    void RefitTree(OBBTree::OBBTreeNode* treeNode);
    /// Grows the tree to `obbLevel`, at most 20.
    void ForceOBBRecursionLevel(int obbLevel);
    /// Grows the subtree of `treeNode` to `level`.
    void ForceOBBRecursionLevel(OBBTree::OBBTreeNode* treeNode, int level);
    /// Records the growth mode for the recursion level.
    void SetEncapsulationPath() { SetEncapsulationPath(_recursionLevel); }
    /// Records the growth mode for `level`: "1" while triangles are encapsulated, "0" otherwise.
    void SetEncapsulationPath(int level);
    /// The node at `nodeId`, computing missing children on the way; the root node for an empty path. Throws
    /// PathNotComputableException when the path leads nowhere.
    std::shared_ptr<OBBTree::OBBTreeNode> GetOBBAtPath(const std::string& nodeId);
    /// Computes the pending children of `treeNode` by cutting its triangles, as a leaf does when it is split.
    void SplitNode(OBBTree::OBBTreeNode& treeNode);
    /// The number of leaves the recursion level gives.
    int CountLeaves() const { return CountLeaves(node.get()); }
    int CountLeaves(const OBBTree::OBBTreeNode* obbNode) const;

    // Colliders

    /// Removes the unpreserved leaves, grows the tree and makes the missing leaves ("Regenerate Colliders").
    void RegenerateColliders();
    /// Destroys the leaf objects below the root: the unpreserved ones only, unless `force`.
    void DestroyColliders(bool force);
    /// Destroys every leaf object and returns the root to level -1 with a fresh tree.
    void DeleteCollidersAndData();
    /// Turns every leaf into a plain object that keeps its collider, then resets the root like DeleteCollidersAndData.
    /// Returns the number of leaves found.
    int UnpackColliders();
    /// Makes the missing leaf objects for the whole tree.
    void InstantiateColliders() { InstantiateColliders(node); }
    /// Makes the missing leaf objects for a subtree.
    void InstantiateColliders(const std::shared_ptr<OBBTree::OBBTreeNode>& obbNode);
    /// The same, given the leaves that already stand for nodes.
    void InstantiateColliders(const std::shared_ptr<OBBTree::OBBTreeNode>& obbNode,
                              const std::vector<QorvexLeaf*>& existingLeaves);
    /// Regenerates over four frames: removes the unpreserved leaves, loads the mesh, grows the tree, then makes the
    /// leaves and raises OnCollidersGenerated.
    Engine::Routine GenerateCollidersAsync();
    /// The live leaf components below the root's object.
    std::vector<QorvexLeaf*> Leaves() const;

    // Preview

    /// Draws the boxes at `drawLevel`.
    void Draw(Engine::DebugDraw& draw, int drawLevel);
    void Draw(Engine::DebugDraw& draw, const OBBTree::OBBTreeNode* treeNode, int drawLevel, int currentLevel);
    /// Draws one box in the preview's form and colour.
    void DrawOBB(Engine::DebugDraw& draw, const OBBTree::OBB& obb, Engine::Color color);
    /// The preview colour of a box.
    Engine::Color PreviewColorOf(const OBBTree::OBB& obb) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDrawSelected(Engine::DebugDraw& draw) override;

private:
    std::span<const Engine::Vec3> SourceVertices() const override;
    void LoadCombinedMeshes();
    void LoadOwnMesh(const Engine::MeshRenderer& filter);
    /// Replaces the working mesh by its balanced form when `optimizeMesh` asks for it.
    void BalanceIfAsked();
    /// Fits the root node to the working mesh's triangles on the shared vertex array.
    void FitRootNode();
    bool GrowsOuter(int level) const;
    Engine::Vec3 Noise() const;
    static std::shared_ptr<OBBTree::OBBTreeNode> ChildWithCharacter(const OBBTree::OBBTreeNode& parent,
                                                                    std::size_t position, char character);
    void PlaceLeaves();
    void CollectLeaves(const Engine::SceneObject& object, std::vector<QorvexLeaf*>& found) const;

    int _recursionLevel = -1;
    int _optimizationLevel = -1;
    std::vector<OBBTree::ClipVertexDef> _clipVertexDefs;
    std::vector<Engine::Vec3> _bakedVertexBuffer;
    std::vector<QorvexLeaf*> _leafScratch;
};

} // namespace Qorvex
