/*
 * Drives a decoy that runs ahead, whistles at intervals, turns away from walls and destroys itself
 * when its lifetime is over. OnUpdate moves the character controller, and the contacts it reports
 * reach OnHit, which picks the direction for the moves that follow. The two share `_turnCooldown`:
 * OnHit starts it and OnUpdate runs it down.
 */
#include "game/abilities/DecoyController.h"

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/shell/GameManager.h"

#include <algorithm>

namespace Vantro::Abilities {
void DecoyController::OnEnable() {
    ActiveDecoys.emplace_back(this);
}

void DecoyController::OnDisable() {
    std::erase_if(ActiveDecoys, [this](const Handle<DecoyController>& d) { return !d || d.Get() == this; });
}

void DecoyController::OnStart() {
    _cc = Object().Get<CharacterController>();
    _animator = Object().GetInChildren<Animator>(Inactive::Include);
    _audioSource = Object().Get<AudioSource>();
    _moveDirection = Object().Forward();
    if (Animator* animator = _animator)
        animator->CrossFade(HashName("Run"), RunFade);
    if (CharacterController* cc = _cc)
        _hits = cc->OnHit.Subscribe(*this, &DecoyController::OnHit);
}

void DecoyController::OnUpdate() {
    const float delta = Time::Delta();
    _lifetimeTimer += delta;
    if (_lifetimeTimer >= Lifetime) {
        Object().Destroy();
        return;
    }
    _whistleTimer += delta;
    if (_whistleTimer >= WhistleInterval) {
        // Restarting at 0 drops the overshoot, so the whistles drift a little later each time, as players hear them.
        _whistleTimer = 0;
        Whistle();
    }
    if (_turnCooldown > 0)
        _turnCooldown -= delta;
    // A zero direction gives no rotation to look along. The clamp keeps a long frame from turning
    // past the target.
    if (!IsZero(_moveDirection))
        Object().SetRotation(
            Slerp(Object().Rotation(), LookRotation(_moveDirection), std::clamp(delta * TurnRate, 0.0F, 1.0F)));
    // Gravity is added as a steady velocity, so a fall does not speed up.
    if (CharacterController* cc = _cc)
        cc->Move((_moveDirection * Speed + Physics::Gravity) * delta);
}

void DecoyController::Whistle() {
    if (AudioSource* source = _audioSource; source && WhistleSound)
        source->PlayOneShot(WhistleSound);
    if (EventManager* bus = Bus())
        bus->OnWhistle.Raise(Object().Position());
}

void DecoyController::OnHit(const CharacterHit& hit) {
    // Ignores contacts during the cooldown, floors, and walls that are merely brushed: the dot
    // product is -1 for a head-on hit and 0 when running along the wall.
    if (_turnCooldown > 0 || hit.normal.y > FloorNormalY || glm::dot(_moveDirection, hit.normal) >= HeadOnContact)
        return;
    Vec3 turned = glm::reflect(_moveDirection, hit.normal);
    // Flattened so that a sloped wall cannot send the decoy upwards; normalizing below restores
    // the speed this takes away.
    turned.y = 0;
    // Running along (1, 0, 0) into a wall facing (-1, 0, 0) reflects to (-1, 0, 0), straight back.
    // The random angle keeps the decoy from retracing its path.
    if (glm::dot(_moveDirection, turned) < StraightBack)
        turned = AngleAxis(Random().Range(-MaxDeflection, MaxDeflection), Axis::Up) * turned;
    _moveDirection = Normalized(turned);
    _turnCooldown = TurnCooldown;
}

} // namespace Vantro::Abilities
