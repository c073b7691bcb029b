#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class ShapeMover;

/// Something a character ran into.
struct CharacterHit {
    Handle<Collider> collider;
    Vec3 point;
    Vec3 normal;
    /// The unit direction in which the character was moving.
    Vec3 moveDirection;
};

/// An upright capsule that moves by sweeping and sliding. It keeps its slope limit and step offset, works its way out
/// of a starting overlap and never tunnels. To teleport it, just set its object's position.
class CharacterController final : public Collider {
public:
    explicit CharacterController(const Capsule& capsule = {});

    /// The steepest slope, in degrees, that it walks up.
    float slopeLimit = 45;
    /// The highest ledge it steps onto.
    float stepOffset = 0.3F;

    /// Raised for each contact of a Move, once the move is done.
    Event<const CharacterHit&> OnHit;

    const Capsule& Shape() const;
    void SetShape(const Capsule& capsule);

    /// Moves the object by as much of `motion` as there is room for. Does nothing while disabled.
    void Move(Vec3 motion);
    /// The distance the last Move really covered, over that frame's time. A paused frame leaves it as it was.
    Vec3 Velocity() const;

private:
    struct Outcome;

    /// Rises by the step and any upward motion, moves across, then comes down again.
    Outcome MoveFrom(const ShapeMover& mover, Vec3 center, Vec3 motion, float stepUp) const;
    bool IsWalkable(Vec3 normal) const;
    /// Whether a contact stands for ground to stand on: a walkable surface, or the edge of a ledge that has some.
    bool IsGround(const ShapeMover& mover, Vec3 point, Vec3 normal) const;

    Capsule _capsule;
    Vec3 _velocity;
};

} // namespace Engine
