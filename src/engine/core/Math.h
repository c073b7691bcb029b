#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

// Space is left-handed and in metres: +X right, +Y up, +Z forward. Angles are in degrees. Vectors start as zero,
// rotations and matrices as the identity.
namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Int2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

namespace Axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Down{0, -1, 0};
} // namespace Axis

/// Limits to 0..1; not-a-number becomes 0.
constexpr float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

/// Interpolates by `t`, which is limited to 0..1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * Clamp01(t);
}

/// Where `value` lies between `from` and `to`, limited to 0..1.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// `value` wrapped into [0, length).
inline float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

/// Rises from 0 to `length` and falls back again as `value` grows.
inline float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

/// The shortest turn from one angle to another, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

template <glm::length_t N>
float SquaredLength(const glm::vec<N, float>& v) {
    return glm::dot(v, v);
}

/// True when the squared length is below 1e-10.
template <glm::length_t N>
bool IsZero(const glm::vec<N, float>& v) {
    return SquaredLength(v) < 1e-10F;
}

template <glm::length_t N>
bool IsFinite(const glm::vec<N, float>& v) {
    return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v));
}

/// The unit vector along `v`, or zero when `v` is at most 1e-5 long.
template <glm::length_t N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& v) {
    const float length = glm::length(v);
    return length > 1e-5F ? v / length : glm::vec<N, float>{0};
}

/// `v`, shortened to `limit` when it is longer.
template <glm::length_t N>
glm::vec<N, float> ClampLength(const glm::vec<N, float>& v, float limit) {
    return SquaredLength(v) > limit * limit ? v * (limit / glm::length(v)) : v;
}

/// `v` without its vertical part.
inline Vec3 Horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

/// The angle between two vectors, 0..180; 0 when either is zero.
float AngleBetween(Vec3 a, Vec3 b);

/// The heading of a direction: 0 along +Z, 90 along +X, in (-180, 180].
float YawOf(Vec3 direction);

/// The horizontal unit vector with the given heading.
Vec3 DirectionOfYaw(float yaw);

Quat AngleAxis(float degrees, Vec3 axis);

/// The rotation by `degrees.z` about Z, then `degrees.x` about X, then `degrees.y` about Y. Positive pitch looks down.
Quat FromEuler(Vec3 degrees);

/// The inverse of FromEuler, each angle in [0, 360).
Vec3 ToEuler(Quat rotation);

/// The rotation that turns +Z to `forward`. Copes with `forward` parallel to `up`; a zero `forward` gives the identity.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);

/// The shortest rotation that turns one direction into another.
Quat FromToRotation(Vec3 from, Vec3 to);

/// Interpolates along the shorter arc by `t`, which is limited to 0..1.
Quat Slerp(Quat from, Quat to, float t);

/// One step of a critically damped spring that reaches `target` in about `smoothTime` and never overshoots.
/// `velocity` is the spring's state; a step of no time changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

/// SmoothDamp for an angle, the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// The matrix that scales, then rotates, then moves.
Mat4 Compose(Vec3 position, Quat rotation = {}, Vec3 scale = Vec3{1});

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return Vec3{matrix * Vec4{point, 1}};
}

inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) {
    return Vec3{matrix * Vec4{vector, 0}};
}

/// A position with a rotation.
struct Placement {
    Vec3 position;
    Quat rotation;
};

/// A half-line; `direction` has unit length.
struct Ray {
    Vec3 origin;
    Vec3 direction = Axis::Forward;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box. It starts empty and grows around what it is given.
struct Bounds {
    Vec3 min{Infinity};
    Vec3 max{-Infinity};

    static Bounds FromCenterSize(Vec3 center, Vec3 size) { return {center - size * 0.5F, center + size * 0.5F}; }

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5F; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return Size() * 0.5F; }
    bool Contains(Vec3 point) const { return glm::clamp(point, min, max) == point; }
    bool Overlaps(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
    }

    void Encapsulate(Vec3 point) { Encapsulate(Bounds{point, point}); }
    void Encapsulate(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    /// The smallest axis-aligned box around this one after `matrix`.
    Bounds Transformed(const Mat4& matrix) const;
};

/// A rectangle given by its bottom-left corner and its size.
struct Rect {
    Vec2 position;
    Vec2 size;

    Vec2 Max() const { return position + size; }
    Vec2 Center() const { return position + size * 0.5F; }
    bool Contains(Vec2 point) const {
        return point.x >= position.x && point.y >= position.y && point.x < Max().x && point.y < Max().y;
    }
    bool operator==(const Rect&) const = default;
};

/// A block of pixels; (x, y) is its bottom-left one.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    PixelRect Intersection(const PixelRect& other) const;
    /// The smallest block around both; an empty one adds nothing.
    PixelRect Union(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

} // namespace Engine
