#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <iterator>

namespace Engine {

/// A small seeded generator that gives the same numbers on every platform.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : _state(seed) {}

    std::uint64_t NextBits();
    /// Uniform in [0, 1).
    double NextDouble() { return double(NextBits() >> 11) * 0x1p-53; }
    /// Uniform in [0, 1], both ends included.
    float Value() { return float(NextBits() >> 40) / float(0xFFFFFF); }
    /// Uniform between the two, both ends included.
    float Range(float from, float to) { return from + (to - from) * Value(); }
    /// Uniform in [from, to); `from` when that is empty.
    int Int(int from, int to);
    /// Uniform in [0, count); 0 when `count` is 0.
    std::size_t Index(std::size_t count) { return std::size_t(NextDouble() * double(count)); }

    /// A uniformly drawn element of a list that is not empty.
    template <class List>
    decltype(auto) Pick(List&& list) {
        return *(std::begin(list) + Index(std::size(list)));
    }

    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    std::uint64_t _state;
};

/// The generator that the game's rules share; the Application seeds it. Main thread only. Content and effects that
/// merely decorate use generators of their own, so that they never change how a seeded match plays.
RandomGenerator& Random();

} // namespace Engine
