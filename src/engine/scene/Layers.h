#pragma once

#include <cstdint>

namespace Engine {

/// The group an object belongs to for cameras and physics queries.
enum class Layer : std::uint8_t {
    Default,
    /// Left out of physics queries unless their mask names it.
    IgnoreRaycast,
    UI,
    Player,
    Bot,
    /// Level geometry that can be stood on and climbed.
    Level,
    /// The outer shell of a place: it can be stood on, but not climbed, and the camera stays inside it.
    Shell,
};

/// A set of layers; empty by default.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(Layer layer) : _bits(1U << unsigned(layer)) {}

    static constexpr LayerMask All() { return ~LayerMask{}; }
    template <class... Layers>
    static constexpr LayerMask Of(Layers... layers) {
        return (LayerMask{} | ... | layers);
    }
    template <class... Layers>
    static constexpr LayerMask AllExcept(Layers... layers) {
        return ~Of(layers...);
    }

    constexpr bool Contains(Layer layer) const { return (_bits & LayerMask{layer}._bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return FromBits(_bits | other._bits); }
    constexpr LayerMask operator~() const { return FromBits(~_bits); }
    bool operator==(const LayerMask&) const = default;

private:
    static constexpr LayerMask FromBits(std::uint32_t bits) {
        LayerMask mask;
        mask._bits = bits;
        return mask;
    }

    std::uint32_t _bits = 0;
};

} // namespace Engine
