#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace Engine {

/// A colour as textures store it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;
};

/// Hue, saturation and value, each 0..1.
struct Hsv {
    float hue = 0;
    float saturation = 0;
    float value = 0;
};

/// A colour in gamma space, the only space the engine knows: what is read from the screen can be painted as it is.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {float((rgb >> 16) & 255) / 255, float((rgb >> 8) & 255) / 255, float(rgb & 255) / 255, alpha};
    }
    static constexpr Color FromBytes(Color32 c) {
        return {float(c.r) / 255, float(c.g) / 255, float(c.b) / 255, float(c.a) / 255};
    }
    static Color FromHsv(Hsv hsv);

    /// Each channel limited to 0..1 and rounded.
    constexpr Color32 ToBytes() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }
    Hsv ToHsv() const;
    /// "RRGGBB", in upper case.
    std::string ToHex() const;
    constexpr Vec3 Rgb() const { return {r, g, b}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Red, green and blue times `factor`; alpha stays.
    constexpr Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;

private:
    static constexpr std::uint8_t ToByte(float channel) { return std::uint8_t(int(Clamp01(channel) * 510 + 1) / 2); }
};

/// The Euclidean distance over red, green and blue.
inline float RgbDistance(Color a, Color b) {
    return glm::distance(a.Rgb(), b.Rgb());
}

namespace Colors {
inline constexpr Color White{1, 1, 1};
inline constexpr Color Black{0, 0, 0};
inline constexpr Color Grey{0.5F, 0.5F, 0.5F};
inline constexpr Color Red{1, 0, 0};
inline constexpr Color Green{0, 1, 0};
inline constexpr Color Blue{0, 0, 1};
inline constexpr Color Yellow = Color::Hex(0xFFEB04);
inline constexpr Color Magenta{1, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
} // namespace Colors

} // namespace Engine
