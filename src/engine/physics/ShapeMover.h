#pragma once

#include "engine/physics/Casts.h"

namespace Engine {

/// Moves a collider's convex shape through the world by sweeping and sliding: the one way in which characters and
/// loose bodies move. It never passes through what blocks it, however far it goes in one step.
class ShapeMover {
public:
    /// The gap kept between the shape and what it slides along, so that the next sweep does not start touching.
    static constexpr float Skin = 0.005F;

    struct Touch {
        Handle<Collider> collider;
        Vec3 point;
        Vec3 normal;
        /// The unit direction of the motion that met it.
        Vec3 direction;
    };

    /// What a surface that stops the motion leaves of it: the plane to slide along, or nothing to stop there.
    using SlideRule = std::function<std::optional<Vec3>(const Casting::CastHit& hit)>;

    /// `self` is the collider being moved, whose own object it never meets. Null for a shape that is not convex.
    static std::optional<ShapeMover> For(const Collider& self);

    /// Pushes the shape at `center` out of what it overlaps, and returns the new centre.
    Vec3 Depenetrate(Vec3 center) const;
    /// Moves the shape by `motion` from `center`, sliding along what stops it, and returns where it ends.
    Vec3 Slide(Vec3 center, Vec3 motion, const SlideRule& rule, std::vector<Touch>& touches) const;
    /// The nearest blocking surface within `distance` along `direction`.
    std::optional<Casting::CastHit> Probe(Vec3 center, Vec3 direction, float distance) const;

    /// The nearest blocking surface that a ray meets.
    std::optional<Casting::CastHit> Ray(Vec3 from, Vec3 direction, float distance) const;

    bool Blocks(const Collider& other) const;

private:
    Casting::Accepts Blockers() const {
        return [this](const Collider& other) { return Blocks(other); };
    }

    ShapeMover(const Collider& self, const btConvexShape& shape, Quat rotation)
        : _self(self), _shape(shape), _rotation(rotation) {}

    const Collider& _self;
    const btConvexShape& _shape;
    Quat _rotation;
};

} // namespace Engine
