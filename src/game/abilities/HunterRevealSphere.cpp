/*
 * Grows a trigger sphere evenly from nothing to full size and then destroys it, resolving each
 * collider that enters to a hider and starting a timed reveal there. Initialize has to come first,
 * as it sets the size and times that the update works with. The reveal is a component on the
 * hider, so it outlasts the sphere.
 */
#include "game/abilities/HunterRevealSphere.h"

#include "game/abilities/TemporaryRevealEffect.h"
#include "game/ai/BotAIController.h"
#include "game/match/PlayerRoleManager.h"

#include <algorithm>

namespace Vantro::Abilities {

void HunterRevealSphere::Initialize(float maxRadius, float expandTime, MaterialPtr revealMaterial,
                                    float revealDuration) {
    // The template is 1 m across, so its scale is its diameter.
    _maxScale = 2 * maxRadius;
    _expandTime = expandTime;
    _revealMaterial = std::move(revealMaterial);
    _revealDuration = revealDuration;
    Object().SetLocalScale(Vec3{0});
}

void HunterRevealSphere::OnUpdate() {
    _timer += Time::Delta();
    // At 0.25 s of a 1 s growth this is 0.25; the clamp stops a long last frame from overshooting,
    // and a time of zero means full size at once.
    const float grown = _expandTime > 0 ? std::clamp(_timer / _expandTime, 0.0F, 1.0F) : 1.0F;
    Object().SetLocalScale(Vec3{_maxScale * grown});
    // At full size in its last frame, so that its last contacts are still reported.
    if (_timer >= _expandTime)
        Object().Destroy();
}

void HunterRevealSphere::OnTriggerEnter(Collider& other) {
    SceneObject* target = TargetOf(other);
    if (!target)
        return;
    target->GetOrAdd<TemporaryRevealEffect>().Initialize(_revealMaterial, _revealDuration);
}

SceneObject* HunterRevealSphere::TargetOf(const Collider& other) {
    // A collider under a bot is settled here and never falls through to the player's check.
    if (AI::BotAIController* bot = other.Object().GetInParents<AI::BotAIController>())
        return bot->IsUncaughtHider() ? &bot->Object() : nullptr;
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    if (!roles || roles->currentRole != PlayerRole::Hider || roles->IsCaught)
        return nullptr;
    SceneObject* hider = roles->hiderPlayer;
    if (!hider || &other.Object().Root() != &hider->Root())
        return nullptr;
    return hider;
}

} // namespace Vantro::Abilities
