#include "engine/physics/CharacterController.h"

#include "engine/core/Time.h"
#include "engine/physics/ShapeMover.h"

namespace Engine {
namespace {

/// A landing this much higher than the motion asked for was a step up.
constexpr float StepTolerance = 1e-3F;
/// How far in from a ledge's edge, and from how high above it, the ground under a step is looked for.
constexpr float LedgeInset = 0.02F;
constexpr float LedgeProbeHeight = 0.05F;

} // namespace

CharacterController::CharacterController(Capsule capsule) : _capsule(capsule) {}

const Capsule& CharacterController::Shape() const {
    return _capsule;
}

void CharacterController::SetShape(const Capsule& capsule) {
    _capsule = capsule;
    ReshapeBody();
}

Vec3 CharacterController::Velocity() const {
    return _velocity;
}

bool CharacterController::IsWalkable(Vec3 normal) const {
    return normal.y >= std::cos(glm::radians(std::clamp(slopeLimit, 0.0F, 90.0F))) - 1e-4F;
}

void CharacterController::Move(Vec3 motion) {
    if (!IsActiveAndEnabled())
        return;
    if (!IsFinite(motion))
        motion = {};
    PhysicsWorld::Get().Sync();
    const std::optional<ShapeMover> mover = ShapeMover::For(*this);
    if (!mover)
        return;
    const Vec3 start = PhysicsWorld::BodyOf(*this)->placed.position;
    const Vec3 center = mover->Depenetrate(start);

    std::vector<CharacterHit> hits;
    bool landedSteep = false;
    const float stepUp = IsZero(Horizontal(motion)) ? 0 : std::max(stepOffset, 0.0F);
    Vec3 end = MoveFrom(center, motion, stepUp, hits, landedSteep);
    // A step may not carry the character up a slope that is too steep to walk.
    if (stepUp > 0 && landedSteep && end.y > center.y + motion.y + StepTolerance) {
        hits.clear();
        end = MoveFrom(center, motion, 0, hits, landedSteep);
    }

    Object().SetPosition(Object().Position() + (end - start));
    if (Time::Delta() > 0)
        _velocity = (end - start) / Time::Delta();
    const Handle<CharacterController> self{this};
    for (const CharacterHit& hit : hits)
        if (self && hit.collider)
            OnHit.Raise(hit);
}

Vec3 CharacterController::MoveFrom(Vec3 center, Vec3 motion, float stepUp, std::vector<CharacterHit>& hits,
                                   bool& landedSteep) const {
    const ShapeMover mover = *ShapeMover::For(*this);
    std::vector<ShapeMover::Touch> touches;
    const auto note = [&](std::size_t from) {
        for (std::size_t i = from; i < touches.size(); ++i)
            hits.push_back({touches[i].collider, touches[i].point, touches[i].normal, touches[i].direction});
    };

    const float rise = std::max(motion.y, 0.0F) + stepUp;
    float stepped = 0;
    if (rise > 0) {
        const float before = center.y;
        center = mover.Slide(
            center, {0, rise, 0}, [](Vec3 normal) { return std::optional{normal}; }, touches);
        stepped = std::max(0.0F, center.y - before - std::max(motion.y, 0.0F));
    }

    // Too steep a slope is a wall: it turns the motion aside but never lifts it.
    center = mover.Slide(
        center, Horizontal(motion),
        [this](Vec3 normal) {
            const Vec3 flat = Normalized(Horizontal(normal));
            return std::optional{IsWalkable(normal) || IsZero(flat) ? normal : flat};
        },
        touches);

    const float fall = stepped + std::max(-motion.y, 0.0F);
    landedSteep = false;
    if (fall > 0) {
        const std::size_t fallFrom = touches.size();
        // Walkable ground stops the fall; a steeper slope lets it slide down.
        center = mover.Slide(
            center, {0, -fall, 0},
            [this](Vec3 normal) { return IsWalkable(normal) ? std::nullopt : std::optional{normal}; }, touches);
        if (touches.size() > fallFrom) {
            const ShapeMover::Touch& landing = touches.back();
            landedSteep = !IsWalkable(landing.normal) && !IsLedge(mover, landing.point, center);
        }
    }
    note(0);
    return center;
}

bool CharacterController::IsLedge(const ShapeMover& mover, Vec3 point, Vec3 center) const {
    // Met at its edge, a step gives a slanted normal; the ground just inside the edge tells it from a steep slope.
    const Vec3 inward = Normalized(Horizontal(center - point)) * LedgeInset;
    const auto ground = mover.Ray(point + inward + Vec3{0, LedgeProbeHeight, 0}, Axis::Down, 2 * LedgeProbeHeight);
    return ground && IsWalkable(ground->normal);
}

} // namespace Engine
