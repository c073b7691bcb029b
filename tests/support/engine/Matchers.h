#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <gmock/gmock.h>

#include <ostream>

namespace glm {

template <length_t N, class T>
void PrintTo(const vec<N, T>& v, std::ostream* out) {
    for (length_t i = 0; i < N; ++i)
        *out << (i == 0 ? "(" : ", ") << v[i];
    *out << ')';
}

} // namespace glm

namespace Engine {

inline void PrintTo(const Color& color, std::ostream* out) {
    glm::PrintTo(Vec4{color.Rgb(), color.a}, out);
}

} // namespace Engine

namespace Testing {

/// Matches a vector within `tolerance` of `expected`.
MATCHER_P2(IsNear, expected, tolerance, "") {
    return glm::distance(arg, expected) <= tolerance;
}

/// Matches a colour whose red, green and blue lie within `tolerance` of `expected`.
MATCHER_P2(IsNearColor, expected, tolerance, "") {
    return Engine::RgbDistance(arg, expected) <= tolerance;
}

} // namespace Testing
