#pragma once

#include <cstdint>
#include <cstring>

namespace Qorvex::Decomp {

/// Two doubles side by side, as the target's vector unit holds them: arithmetic and comparisons work lane by lane, and
/// `mask ? a : b` picks lane by lane. Each lane rounds exactly as a plain double would.
using DoubleLanes = double __attribute__((vector_size(16)));
/// Two 64-bit integers side by side; also the type of a comparison of DoubleLanes.
using IndexLanes = std::int64_t __attribute__((vector_size(16)));

/// The two values from `values` on, which need not be aligned.
template <typename Lanes, typename T>
Lanes LoadLanes(const T* values) {
    Lanes lanes;
    std::memcpy(&lanes, values, sizeof(lanes));
    return lanes;
}

/// Writes both lanes to `values` on, which need not be aligned.
template <typename Lanes, typename T>
void StoreLanes(T* values, Lanes lanes) {
    std::memcpy(values, &lanes, sizeof(lanes));
}

} // namespace Qorvex::Decomp
