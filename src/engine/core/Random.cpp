/*
 * Draws all its numbers from one 64-bit state that advances with each call, so the same seed and
 * order of calls repeat the same results.
 */
#include "engine/core/Random.h"

namespace Engine {

// A counter pushed through a bit mixer: any seed is a good seed, and neighbouring seeds are unrelated.
std::uint64_t RandomGenerator::NextBits() {
    std::uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

int RandomGenerator::Int(int from, int to) {
    if (to <= from)
        return from;
    // The span is taken in 64 bits because it can exceed an int: -2000000000 to 2000000000 covers
    // 4000000000.
    return int(from + std::int64_t(Index(std::size_t(std::int64_t(to) - from))));
}

Vec2 RandomGenerator::InsideUnitCircle() {
    const float angle = Range(0, 2 * Pi);
    // Area grows with the square of the radius, so the root keeps points from crowding the centre.
    return Vec2{std::cos(angle), std::sin(angle)} * std::sqrt(Value());
}

Vec3 RandomGenerator::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vec3 RandomGenerator::OnUnitSphere() {
    // Equal bands of height cover equal areas of a sphere, so a uniform height gives uniform
    // points.
    const float height = Range(-1, 1);
    const float angle = Range(0, 2 * Pi);
    const float radius = std::sqrt(std::max(0.0F, 1 - height * height));
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

RandomGenerator& Random() {
    static RandomGenerator shared;
    return shared;
}

} // namespace Engine
