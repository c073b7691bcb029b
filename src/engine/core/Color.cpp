/*
 * Converts colours to and from hue, saturation and value, and writes them as hex text.
 */
#include "engine/core/Color.h"

#include <fmt/core.h>

namespace Engine {

Color Color::FromHsv(Hsv hsv) {
    // The channels share one curve, shifted along six hue sectors. At hue 0 red sits at position
    // 5, where the clamp gives 0, so it keeps the full value.
    const auto channel = [&](float sector) {
        const float position = Repeat(sector + hsv.hue * 6, 6);
        return hsv.value * (1 - hsv.saturation * Clamp01(std::min(position, 4 - position)));
    };
    return {channel(5), channel(3), channel(1)};
}

Hsv Color::ToHsv() const {
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    // Greys have no hue, and returning here avoids dividing by zero.
    if (chroma <= 0 || value <= 0)
        return {0, 0, value};
    const float sector = value == r ? (g - b) / chroma : value == g ? 2 + (b - r) / chroma : 4 + (r - g) / chroma;
    return {Repeat(sector / 6, 1), chroma / value, value};
}

std::string Color::ToHex() const {
    const Color32 bytes = ToBytes();
    return fmt::format("{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

} // namespace Engine
