#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "sorbrin/decomp/DecompParameters.h"

#include <string_view>
#include <vector>

namespace Qorvex::Decomp {

/// Turns the object's mesh into convex mesh colliders, one child object "ConvexHull_<n>" per hull. Runs while the
/// scene is edited as well as in play; an editor's menu calls the public operations.
///
/// The mesh is the object's own (a skinned mesh in its present pose) or, with `includeChildrenMeshes`, the meshes of
/// the object and its active children combined, in this object's space.
class ConvexDecomposer final : public Engine::Component {
public:
    /// How the hulls are drawn while the object is selected.
    enum class PreviewMode { None = 0, Solid = 1, Random = 2, Fill = 3, RandomFill = 4 };

    /// The prefix that marks a child as a hull object.
    static constexpr std::string_view HullPrefix = "ConvexHull_";

    /// How collider hulls are shown in the Scene view.
    PreviewMode previewColor = PreviewMode::Solid;
    /// Fixed color for collider preview gizmos.
    Engine::Color previewSolidColor{0, 1, 0, 1};
    /// Combine meshes from all child scene objects into a single decomposition.
    bool includeChildrenMeshes = false;
    /// Raised after the hull objects were made, also when there are none.
    Engine::Event<ConvexDecomposer&> OnCollidersGenerated;

    /// Parameters for the convex decomposition algorithm.
    DecompParameters& decompParameters() { return _decompParameters; }
    const DecompParameters& decompParameters() const { return _decompParameters; }

    /// The number of hulls held; 0 after a scene load, though the hull objects stay.
    int CountHulls() const { return int(_convexHulls.size()); }
    /// The hulls of the last decomposition.
    const std::vector<Engine::MeshPtr>& Hulls() const { return _convexHulls; }

    /// The mesh to decompose. Throws NoMeshFilterException without a mesh and ReadMeshDisabledException for one that
    /// keeps no readable data.
    Engine::MeshPtr LoadMesh() const;
    /// The meshes of this object and its active children in this object's space, unreadable ones skipped. Throws
    /// NoMeshFilterException when no vertex is found.
    Engine::MeshPtr LoadCombinedMesh() const;

    /// Menu "Regenerate Colliders": destroys the hull objects, decomposes the mesh and makes new ones, all at once.
    void RegenerateColliders();
    /// The same spread over three frames: destroy; load and decompose; make the hull objects.
    Engine::Routine GenerateCollidersAsync();
    /// Makes one hull object per held hull.
    void InstantiateHulls();
    /// Menu "Destroy Colliders": destroys every child whose name starts with "ConvexHull_".
    void DestroyColliders();
    /// Menu "Delete Colliders And Data": destroys the hull objects and forgets the hulls.
    void DeleteCollidersAndData();
    /// Menu "Unpack Colliders": removes this component, leaving the hull objects as plain colliders. Returns their
    /// number.
    int UnpackColliders();

    /// The preview colour of hull `index` in the present mode.
    Engine::Color PreviewColorOf(int index) const;

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnDrawSelected(Engine::DebugDraw& draw) override;

private:
    std::vector<Engine::SceneObject*> HullObjects() const;
    void Decompose();

    DecompParameters _decompParameters;
    std::vector<Engine::MeshPtr> _convexHulls;
};

} // namespace Qorvex::Decomp
