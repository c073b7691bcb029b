#pragma once

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/Prelude.h"

namespace Vantro {

/// Keeps the mesh collider on its object in the shape of the skinned body beside it, so that rays aimed at a
/// character meet its present pose. It bakes once shortly after it starts, and then whenever the animator's state
/// changes, or after every frame when asked to.
class AnimatedMeshCollider final : public Component {
public:
    /// After the start, the pose has had time to settle before the first bake.
    static constexpr float FirstBakeDelay = 0.1F;

    /// Whose state changes call for a new bake.
    Handle<Animator> _targetAnimator;
    /// Bake after every frame instead.
    bool _updateEveryFrame = false;

    /// The shape the collider has now; null before the component starts.
    const MeshPtr& BakedMesh() const { return _bakedMesh; }
    /// How many bakes have run.
    int BakeCount() const { return _bakeCount; }

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void Bake();

    MeshPtr _bakedMesh;
    AnimationId _lastAnimationHash = -1;
    int _bakeCount = 0;
};

} // namespace Vantro
