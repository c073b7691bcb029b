#include "engine/physics/ShapeMover.h"

namespace Engine {
namespace {

/// Enough for a corner between two walls and a floor.
constexpr int MaxSlides = 4;
constexpr int MaxDepenetrations = 4;
/// A shape resting on a surface touches it at a distance of zero, which the contact test may give as a rounding error
/// or two below zero, as it does on some processors. An overlap this shallow is touching: pushed out by the skin, a
/// character at rest would rise at every move.
constexpr float TouchingDepth = 1e-4F;
/// Shorter motions are not worth a sweep.
constexpr float ShortestMove = 1e-5F;
/// Longer motions, farther than any level reaches, are cut to this so that the sweeps keep their precision.
constexpr float LongestMove = 1e4F;

} // namespace

std::optional<ShapeMover> ShapeMover::For(const Collider& self) {
    const ColliderBody* body = PhysicsWorld::BodyOf(self);
    if (!body || !body->shape->isConvex())
        return std::nullopt;
    return ShapeMover{self, static_cast<const btConvexShape&>(*body->shape), body->placed.rotation};
}

bool ShapeMover::Blocks(const Collider& other) const {
    return !other.isTrigger && other.blocksMovement && !other.Object().IsWithin(_self.Object()) &&
           !PhysicsWorld::Get().IsIgnored(_self, other);
}

Vec3 ShapeMover::Depenetrate(Vec3 center) const {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&_shape));
    for (int attempt = 0; attempt < MaxDepenetrations; ++attempt) {
        probe.setWorldTransform(ToBullet(center, _rotation));
        const std::vector<Casting::Contact> contacts = Casting::FindContacts(probe, Blockers(), 0);
        const auto deepest = std::min_element(contacts.begin(), contacts.end(),
                                              [](const auto& a, const auto& b) { return a.distance < b.distance; });
        if (deepest == contacts.end() || deepest->distance >= -TouchingDepth || IsZero(deepest->normal))
            break;
        center += Normalized(deepest->normal) * (Skin - deepest->distance);
    }
    return center;
}

Vec3 ShapeMover::Slide(Vec3 center, Vec3 motion, const SlideRule& rule, std::vector<Touch>& touches) const {
    if (!IsFinite(motion))
        return center;
    // Scaled by its largest part first, since the length of a huge motion overflows.
    const float largest = std::max({std::abs(motion.x), std::abs(motion.y), std::abs(motion.z)});
    Vec3 remaining = largest > LongestMove ? motion * (LongestMove / largest) : motion;
    for (int slide = 0; slide < MaxSlides; ++slide) {
        const float length = glm::length(remaining);
        if (!(length > ShortestMove))
            break;
        const Vec3 direction = remaining / length;
        const std::optional<Casting::CastHit> hit = Probe(center, direction, length + Skin);
        if (!hit) {
            center += remaining;
            break;
        }
        const float travel = std::clamp(hit->distance - Skin, 0.0F, length);
        center += direction * travel;
        touches.push_back({hit->collider, hit->point, hit->normal, direction});
        remaining = direction * (length - travel);
        const std::optional<Vec3> plane = rule(*hit);
        if (!plane)
            break;
        remaining -= *plane * std::min(glm::dot(remaining, *plane), 0.0F);
    }
    return center;
}

std::optional<Casting::CastHit> ShapeMover::Probe(Vec3 center, Vec3 direction, float distance) const {
    const Casting::Path path{center, direction, distance};
    std::vector<Casting::CastHit> hits =
        Casting::CastShape(_shape, _rotation, path, Blockers(), {.nearestOnly = true, .onlyApproaching = true});
    return hits.empty() ? std::nullopt : std::optional{hits.front()};
}

std::optional<Casting::CastHit> ShapeMover::Ray(Vec3 from, Vec3 direction, float distance) const {
    const Casting::Path path{from, direction, distance};
    std::vector<Casting::CastHit> hits = Casting::CastRay(path, Blockers(), {.nearestOnly = true});
    return hits.empty() ? std::nullopt : std::optional{hits.front()};
}

} // namespace Engine
