// The collider-tree root's leaves: making, regenerating, removing and releasing them.
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "sorbrin/obbtree/QorvexLeaf.h"
#include "sorbrin/obbtree/QorvexRoot.h"

#include <algorithm>

namespace Qorvex {

using namespace Engine;
using OBBTree::OBBTreeNode;

namespace {

/// Takes a leaf object out of the scene at once, so that its collider stops answering queries this frame, and
/// destroys it at the frame's end.
void Remove(QorvexLeaf& leaf) {
    SceneObject& object = leaf.Object();
    object.SetActive(false);
    object.Destroy();
}

} // namespace

std::vector<QorvexLeaf*> QorvexRoot::Leaves() const {
    std::vector<QorvexLeaf*> found;
    CollectLeaves(Object(), found);
    return found;
}

void QorvexRoot::CollectLeaves(const SceneObject& object, std::vector<QorvexLeaf*>& found) const {
    for (const SceneObject* child : object.Children()) {
        if (!child->IsActiveSelf() || child->IsDoomed())
            continue;
        if (QorvexLeaf* leaf = child->Get<QorvexLeaf>(); leaf && !leaf->IsDoomed())
            found.push_back(leaf);
        CollectLeaves(*child, found);
    }
}

void QorvexRoot::PlaceLeaves() {
    _leafScratch.clear();
    CollectLeaves(Object(), _leafScratch);
    for (QorvexLeaf* leaf : _leafScratch)
        if (leaf->node)
            leaf->UpdateTransform();
}

void QorvexRoot::DestroyColliders(bool force) {
    for (QorvexLeaf* leaf : Leaves())
        if (force || !leaf->preserveQorvex)
            Remove(*leaf);
}

void QorvexRoot::RegenerateColliders() {
    DestroyColliders(false);
    // A load that failed part way may leave a working mesh behind, but never a root box with triangles.
    if (!node || node->obb.triangles.empty()) {
        Fail("Cannot regenerate colliders: mesh data is not available. Check that Read/Write is enabled in the mesh "
             "import settings.");
        return;
    }
    ForceOBBRecursionLevel(_recursionLevel);
    InstantiateColliders(node, Leaves());
    OnCollidersGenerated.Raise(*this);
}

void QorvexRoot::DeleteCollidersAndData() {
    DestroyColliders(true);
    SetRecursionLevel(-1);
    encapsulationPath.clear();
    _optimizationLevel = -1;
    InitOBB();
}

int QorvexRoot::UnpackColliders() {
    const std::vector<QorvexLeaf*> leaves = Leaves();
    if (leaves.empty())
        Log::Warning("No child has a QorvexLeaf component to unpack!\n"
                     "You may click on \"Regenerate Colliders\" in a first time.");
    for (QorvexLeaf* leaf : leaves)
        leaf->Unpack();
    DeleteCollidersAndData();
    return static_cast<int>(leaves.size());
}

void QorvexRoot::InstantiateColliders(const std::shared_ptr<OBBTreeNode>& obbNode) {
    InstantiateColliders(obbNode, Leaves());
}

void QorvexRoot::InstantiateColliders(const std::shared_ptr<OBBTreeNode>& obbNode,
                                      const std::vector<QorvexLeaf*>& existingLeaves) {
    if (!obbNode || obbNode->Depth() > _recursionLevel)
        return;
    if (obbNode->Depth() < _recursionLevel && obbNode->HasChildren()) {
        for (const auto& child : obbNode->children)
            InstantiateColliders(child, existingLeaves);
        return;
    }
    // Leaves outside the tree carry nodes of their own, whose ids mean nothing here.
    const bool standsForIt = std::any_of(existingLeaves.begin(), existingLeaves.end(), [&](const QorvexLeaf* leaf) {
        return leaf->nodeId && leaf->node && leaf->node->id == obbNode->id;
    });
    if (standsForIt)
        return;
    QorvexLeaf::Create(&Object(), {this, obbNode, obbNode->id, _shape, _boundicity, {}});
}

Routine QorvexRoot::GenerateCollidersAsync() {
    DestroyColliders(false);
    co_await NextFrame{};
    InitOBB();
    co_await NextFrame{};
    ForceOBBRecursionLevel(_recursionLevel);
    co_await NextFrame{};
    InstantiateColliders(node, Leaves());
    OnCollidersGenerated.Raise(*this);
}

} // namespace Qorvex
