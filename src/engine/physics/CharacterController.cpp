#include "engine/physics/CharacterController.h"

#include "engine/core/Time.h"
#include "engine/physics/ShapeMover.h"

namespace Engine {
namespace {

/// A landing this much higher than the motion asked for was a step up.
constexpr float StepTolerance = 1e-3F;
/// How far in from a ledge's edge, and from how high above it, the ground on the ledge is looked for.
constexpr float LedgeInset = 0.02F;
constexpr float LedgeProbeHeight = 0.05F;
/// A ledge holds the character when it reaches this share of the radius in from its edge.
constexpr float MinLedgeDepthShare = 0.5F;

} // namespace

/// Where a move ends, and what it met on the way.
struct CharacterController::Outcome {
    Vec3 end;
    std::vector<CharacterHit> hits;
    /// Something stood in the way across.
    bool wasBlocked = false;
    /// It came down on a slope too steep to stand on.
    bool landedSteep = false;
};

CharacterController::CharacterController(const Capsule& capsule) : _capsule(capsule) {}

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

bool CharacterController::IsGround(const ShapeMover& mover, Vec3 point, Vec3 normal) const {
    if (IsWalkable(normal))
        return true;
    if (normal.y <= 0)
        return false;
    // Met at its edge, a ledge gives a slanted normal; the ground just beyond the edge tells it from a steep slope.
    // A ledge too shallow to stand on, such as a skirting board along a wall, is no ground either: stepping onto it,
    // the character would perch on its edge and drop off again at every step.
    const Vec3 inward = -Normalized(Horizontal(normal));
    const float depth = std::max(LedgeInset, MinLedgeDepthShare * _capsule.radius);
    for (const float reach : {LedgeInset, depth}) {
        const auto ground =
            mover.Ray(point + inward * reach + Vec3{0, LedgeProbeHeight, 0}, Axis::Down, 2 * LedgeProbeHeight);
        if (!ground || !IsWalkable(ground->normal))
            return false;
    }
    return true;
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

    const float stepUp = IsZero(Horizontal(motion)) ? 0 : std::max(stepOffset, 0.0F);
    Outcome outcome = MoveFrom(*mover, center, motion, stepUp);
    if (stepUp > 0 && (outcome.wasBlocked || outcome.landedSteep)) {
        // A step may not carry the character up a slope too steep to walk, nor hold it back under a low ceiling.
        Outcome flat = MoveFrom(*mover, center, motion, 0);
        const Vec3 across = Normalized(Horizontal(motion));
        const bool climbedSteep = outcome.landedSteep && outcome.end.y > center.y + motion.y + StepTolerance;
        if (climbedSteep || glm::dot(flat.end - center, across) >= glm::dot(outcome.end - center, across) - 1e-4F)
            outcome = std::move(flat);
    }

    if (!IsFinite(outcome.end))
        return;
    Object().SetPosition(Object().Position() + (outcome.end - start));
    if (Time::Delta() > 0)
        _velocity = (outcome.end - start) / Time::Delta();
    const Handle<CharacterController> self{this};
    for (const CharacterHit& hit : outcome.hits)
        if (self && hit.collider)
            OnHit.Raise(hit);
}

CharacterController::Outcome CharacterController::MoveFrom(const ShapeMover& mover, Vec3 center, Vec3 motion,
                                                           float stepUp) const {
    const WorldShape& capsule = PhysicsWorld::BodyOf(*this)->placed;
    const float feet = center.y - capsule.halfSegment - capsule.radius;
    std::vector<ShapeMover::Touch> touches;
    const float rise = std::max(motion.y, 0.0F) + stepUp;
    float stepped = 0;
    if (rise > 0) {
        const float before = center.y;
        center = mover.Slide(
            center, {0, rise, 0}, [](const Casting::CastHit& hit) { return std::optional{hit.normal}; }, touches);
        stepped = std::max(0.0F, center.y - before - std::max(motion.y, 0.0F));
    }

    // Across, everything is a wall: it turns the motion aside but never lifts it, or the capsule's round bottom would
    // ride up ledges higher than the step. The step and the fall do the climbing.
    const std::size_t acrossFrom = touches.size();
    center = mover.Slide(
        center, Horizontal(motion),
        [](const Casting::CastHit& hit) {
            const Vec3 flat = Normalized(Horizontal(hit.normal));
            return std::optional{IsZero(flat) ? hit.normal : flat};
        },
        touches);
    Outcome outcome{.wasBlocked = touches.size() > acrossFrom};

    const float fall = stepped + std::max(-motion.y, 0.0F);
    if (fall > 0) {
        const std::size_t fallFrom = touches.size();
        // Ground stops the fall; a steeper slope, or an edge higher than the step, lets it slide down.
        const auto isGround = [&](Vec3 point, Vec3 normal) {
            return point.y <= feet + stepOffset + StepTolerance && IsGround(mover, point, normal);
        };
        center = mover.Slide(
            center, {0, -fall, 0},
            [&](const Casting::CastHit& hit) {
                return isGround(hit.point, hit.normal) ? std::nullopt : std::optional{hit.normal};
            },
            touches);
        outcome.landedSteep = touches.size() > fallFrom && !isGround(touches.back().point, touches.back().normal);
    }
    outcome.end = center;
    for (const ShapeMover::Touch& touch : touches)
        outcome.hits.push_back({touch.collider, touch.point, touch.normal, touch.direction});
    return outcome;
}

} // namespace Engine
