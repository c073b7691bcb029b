#include "game/hunter/GunViewClearance.h"

#include "engine/physics/Physics.h"

namespace {

/// Keeps the lowering defined when the lowered gun would reach as far as the raised one.
constexpr float MinimumTravel = 1e-3F;

} // namespace

void GunViewClearance::OnStart() {
    _restOffset = Object().LocalPosition();
    _restRotation = Object().LocalRotation();
}

void GunViewClearance::OnEnable() {
    _hasLastEyes = false;
    _velocity = 0;
}

void GunViewClearance::OnLateUpdate() {
    const SceneObject* eyes = Object().Parent();
    if (!eyes)
        return;
    const float delta = Time::Delta();
    const Vec3 position = eyes->Position();
    const Vec3 motion = _hasLastEyes && delta > 0 ? (position - _lastEyes) / delta : Vec3{};
    _lastEyes = position;
    _hasLastEyes = true;
    const Need need = WantedLowering(motion);
    const float time = need.soon > _lowered ? lowerTime : raiseTime;
    // Eased toward what is coming, but never so slowly that the gun is in the wall now.
    _lowered = std::max(Clamp01(SmoothDamp(_lowered, need.soon, _velocity, time, delta)), need.now);
    Pose();
}

GunViewClearance::Need GunViewClearance::WantedLowering(Vec3 eyesMotion) const {
    const SceneObject& eyes = *Object().Parent();
    if (obstacles == LayerMask{})
        return {};
    // The gun's tip as modelled, were it held out: the probe runs from the eyes to there.
    const Vec3 origin = eyes.Position();
    const Vec3 tip = eyes.PointToWorld(_restOffset + _restRotation * Vec3{0, 0, gunLength});
    const float reach = glm::distance(origin, tip);
    if (reach <= 0)
        return {};
    const Vec3 direction = (tip - origin) / reach;
    const float closing = std::clamp(glm::dot(eyesMotion, direction), 0.0F, maxClosingSpeed);
    const float ahead = closing * anticipation;
    const QueryFilter filter{.layers = obstacles, .triggers = Triggers::Ignore};
    const std::optional<RayHit> hit = Physics::SphereCast({origin, direction}, ProbeRadius, reach + ahead, filter);
    if (!hit)
        return {};
    return {LoweringFor(hit->distance, reach), LoweringFor(hit->distance - ahead, reach)};
}

float GunViewClearance::LoweringFor(float free, float reach) const {
    // The lowered gun reaches about as far ahead as its own offset: nearer than that, it is all the way down.
    const float lowest = std::max(loweredOffset.z, 0.0F);
    return Clamp01((reach - free) / std::max(reach - lowest, MinimumTravel));
}

void GunViewClearance::Pose() {
    const float eased = _lowered * _lowered * (3 - 2 * _lowered);
    Object().SetLocalPosition(Lerp(_restOffset, loweredOffset, eased));
    Object().SetLocalRotation(_restRotation * AngleAxis(eased * loweredPitch, Axis::Right));
}
