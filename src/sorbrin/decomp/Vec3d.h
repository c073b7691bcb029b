#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

namespace Qorvex::Decomp {

/// A 3D vector of doubles: the decomposition's own coordinates, so that its tolerances hold on any mesh.
struct Vec3d {
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr Vec3d() = default;
    constexpr Vec3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    static const Vec3d Zero;
    static const Vec3d One;

    constexpr Vec3d operator+(const Vec3d& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3d operator-(const Vec3d& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3d operator-() const { return {-x, -y, -z}; }
    constexpr Vec3d operator*(double s) const { return {x * s, y * s, z * s}; }
    friend constexpr Vec3d operator*(double s, const Vec3d& v) { return v * s; }
    /// No guard against 0: callers divide only by lengths they have checked.
    constexpr Vec3d operator/(double s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3d& operator+=(const Vec3d& o) { return *this = *this + o; }
    constexpr Vec3d& operator-=(const Vec3d& o) { return *this = *this - o; }
    /// Exact, component by component.
    constexpr bool operator==(const Vec3d&) const = default;

    /// 0, 1 and 2 are x, y and z; any other index throws std::out_of_range.
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : Throw(i); }
    /// 0, 1 and 2 are x, y and z; any other index throws std::out_of_range.
    double operator[](int i) const { return const_cast<Vec3d&>(*this)[i]; }

    constexpr double SqrMagnitude() const { return x * x + y * y + z * z; }
    double Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// The unit vector along this one; Zero for a vector shorter than 1e-15.
    Vec3d Normalized() const {
        const double length = Magnitude();
        return length < 1e-15 ? Zero : *this / length;
    }

    static constexpr double Dot(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3d Cross(const Vec3d& a, const Vec3d& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static double Distance(const Vec3d& a, const Vec3d& b) { return (a - b).Magnitude(); }
    static constexpr double SqrDistance(const Vec3d& a, const Vec3d& b) { return (a - b).SqrMagnitude(); }

    /// "(x, y, z)" with four decimals each.
    std::string ToString() const;
    /// Combines the components' hashes; equal vectors hash alike.
    std::size_t Hash() const;

private:
    [[noreturn]] static double& Throw(int index);
};

inline constexpr Vec3d Vec3d::Zero{0, 0, 0};
inline constexpr Vec3d Vec3d::One{1, 1, 1};

} // namespace Qorvex::Decomp

template <>
struct std::hash<Qorvex::Decomp::Vec3d> {
    std::size_t operator()(const Qorvex::Decomp::Vec3d& v) const { return v.Hash(); }
};
