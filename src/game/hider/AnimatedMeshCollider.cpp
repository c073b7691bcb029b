/*
 * Bakes the skinned renderer's present pose into one reused mesh and gives it to the mesh collider
 * on the same object. After a delayed first bake, late updates bake again every frame or when the
 * animator's state differs from the recorded one.
 */
#include "game/hider/AnimatedMeshCollider.h"

namespace Vantro {

void AnimatedMeshCollider::OnStart() {
    _bakedMesh = std::make_shared<Mesh>();
    _bakedMesh->name = Object().Name() + " (baked)";
    After(FirstBakeDelay, [this] {
        if (_targetAnimator)
            _lastAnimationHash = _targetAnimator->CurrentState();
        Bake();
    });
}

void AnimatedMeshCollider::OnLateUpdate() {
    if (_updateEveryFrame) {
        Bake();
        return;
    }
    if (!_targetAnimator || !_bakedMesh)
        return;
    const AnimationId state = _targetAnimator->CurrentState();
    if (state == _lastAnimationHash)
        return;
    _lastAnimationHash = state;
    Bake();
}

void AnimatedMeshCollider::OnDestroy() {
    _bakedMesh.reset();
}

void AnimatedMeshCollider::Bake() {
    const SkinnedMeshRenderer* renderer = Object().Get<SkinnedMeshRenderer>();
    MeshCollider* collider = Object().Get<MeshCollider>();
    if (!renderer || !renderer->mesh || !collider || !_bakedMesh)
        return;
    // The same mesh object is refilled each time, so it is marked as changed before the collider
    // receives it again.
    renderer->Bake(*_bakedMesh);
    _bakedMesh->MarkChanged();
    collider->SetMesh(_bakedMesh);
    ++_bakeCount;
}

} // namespace Vantro
