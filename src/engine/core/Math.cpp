/*
 * Implements the angle, rotation, spring and box arithmetic declared in the header. The functions
 * hold no state; a spring's velocity belongs to its caller. Degrees become radians only around the
 * trigonometric calls. Degenerate input such as zero vectors, parallel axes or empty boxes is
 * caught before a division or normalisation could turn it into not-a-number.
 */
#include "engine/core/Math.h"

namespace Engine {
namespace {

/// Some unit vector at right angles to `direction`.
Vec3 AnyPerpendicular(Vec3 direction) {
    // Starting from an axis not nearly parallel to `direction` keeps the remainder below long
    // enough to normalise. For (1, 0, 0) the helper is Up; for (0, 1, 0) it is Right.
    const Vec3 helper = std::abs(direction.x) < 0.9F ? Axis::Right : Axis::Up;
    return glm::normalize(helper - direction * glm::dot(helper, direction));
}

} // namespace

float AngleBetween(Vec3 a, Vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-15F)
        return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives not-a-number.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0F, 1.0F)));
}

float YawOf(Vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

Vec3 DirectionOfYaw(float yaw) {
    return {std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return IsZero(axis) ? Quat{} : glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, Axis::Up) * AngleAxis(degrees.x, Axis::Right) * AngleAxis(degrees.z, Axis::Forward);
}

// Reads the angles off the rotated axes. Pitch comes out within 90 degrees of level, so the result
// can differ from what FromEuler was given yet mean the same rotation: (100, 0, 0) returns as
// about (80, 180, 180).
Vec3 ToEuler(Quat rotation) {
    const Vec3 right = rotation * Axis::Right;
    const Vec3 up = rotation * Axis::Up;
    const Vec3 forward = rotation * Axis::Forward;
    const float level = glm::length(Horizontal(forward));

    Vec3 radians{std::atan2(-forward.y, level), 0, 0};
    if (level > 1e-4F) {
        radians.y = std::atan2(forward.x, forward.z);
        radians.z = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis; all of it is called yaw.
        radians.y = std::atan2(-right.z, right.x);
    }
    const Vec3 degrees = glm::degrees(radians);
    return {Repeat(degrees.x, 360), Repeat(degrees.y, 360), Repeat(degrees.z, 360)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (IsZero(z))
        return {};
    Vec3 x = Normalized(glm::cross(up, z));
    if (IsZero(x))
        x = AnyPerpendicular(z);
    // The columns are the images of +X, +Y and +Z. The cross product of two perpendicular unit
    // vectors is already a unit vector.
    return glm::normalize(glm::quat_cast(glm::mat3{x, glm::cross(z, x), z}));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    const float cosine = glm::dot(a, b);
    // For opposite directions both parts of the quaternion below shrink to zero, so a half turn
    // about some perpendicular axis is used.
    if (cosine < -0.999999F)
        return AngleAxis(180, AnyPerpendicular(a));
    // Normalising (1 + cos, cross) halves the angle without trigonometry: at 90 degrees, 1 and a
    // unit axis become 0.707 and 0.707 times that axis.
    return glm::normalize(Quat{1 + cosine, glm::cross(a, b)});
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0)
        return current;
    const float stiffness = 2 / std::max(smoothTime, 1e-4F);
    const float decay = std::exp(-stiffness * deltaTime);
    const float offset = current - target;
    const float drift = (velocity + stiffness * offset) * deltaTime;
    const float newOffset = (offset + drift) * decay;
    // A change of sign means the step crossed the target, so the spring stops there.
    if (offset * newOffset < 0) {
        velocity = 0;
        return target;
    }
    velocity = (velocity - stiffness * drift) * decay;
    return target + newOffset;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    Vec3 result;
    for (int axis = 0; axis < 3; ++axis)
        result[axis] = SmoothDamp(current[axis], target[axis], velocity[axis], smoothTime, deltaTime);
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The result is not wrapped: going from 350 to 10 heads for 370.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4{axes[0] * scale.x, 0}, Vec4{axes[1] * scale.y, 0}, Vec4{axes[2] * scale.z, 0}, Vec4{position, 1}};
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // An empty box holds infinities, whose sum in Center would be not-a-number.
    if (IsEmpty())
        return {};
    const Vec3 size = Size();
    // Absolute values add up how far each turned edge reaches along each axis: a cube of size 2
    // turned 45 degrees about Y becomes 2.83 wide.
    const Vec3 newSize =
        glm::abs(Vec3{matrix[0]}) * size.x + glm::abs(Vec3{matrix[1]}) * size.y + glm::abs(Vec3{matrix[2]}) * size.z;
    return FromCenterSize(TransformPoint(matrix, Center()), newSize);
}

PixelRect PixelRect::Intersection(const PixelRect& other) const {
    const int left = std::max(x, other.x);
    const int bottom = std::max(y, other.y);
    const PixelRect shared{left, bottom, std::min(x + width, other.x + other.width) - left,
                           std::min(y + height, other.y + other.height) - bottom};
    // Blocks that lie apart give a negative size, as x 0..10 and 20..25 give width -10; these all
    // become the same zero block.
    return shared.IsEmpty() ? PixelRect{} : shared;
}

PixelRect PixelRect::Union(const PixelRect& other) const {
    if (IsEmpty() || other.IsEmpty())
        return IsEmpty() ? other : *this;
    const int left = std::min(x, other.x);
    const int bottom = std::min(y, other.y);
    return {left, bottom, std::max(x + width, other.x + other.width) - left,
            std::max(y + height, other.y + other.height) - bottom};
}

} // namespace Engine
