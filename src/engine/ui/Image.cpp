#include "engine/ui/Graphic.h"

#include <array>

namespace Engine {
namespace {

/// Three spans along one axis: rim, middle, rim. The rims shrink together when the rectangle is narrower than both.
std::array<float, 4> Spans(float start, float length, float rim) {
    rim = std::min(rim, length * 0.5F);
    return {start, start + rim, start + length - rim, start + length};
}

/// Cuts a quad at `limit` along x, so that only what lies left of it stays; false when nothing does.
bool CutAt(float limit, Rect& rect, Rect& uv) {
    if (rect.position.x >= limit)
        return false;
    if (rect.Max().x > limit) {
        const float kept = (limit - rect.position.x) / rect.size.x;
        rect.size.x *= kept;
        uv.size.x *= kept;
    }
    return true;
}

/// The middle part of the picture that has the rectangle's shape, without a rim.
Sprite Covered(const Sprite& picture, Vec2 size) {
    Sprite part = picture;
    part.border = 0;
    if (!picture.texture || size.x <= 0 || size.y <= 0)
        return part;
    const Vec2 pixels = picture.uv.size * Vec2{float(picture.texture->Width()), float(picture.texture->Height())};
    if (pixels.x <= 0 || pixels.y <= 0)
        return part;
    const float wanted = size.x / size.y;
    const float has = pixels.x / pixels.y;
    const Vec2 kept = has > wanted ? Vec2{wanted / has, 1} : Vec2{1, has / wanted};
    part.uv.position += picture.uv.size * (Vec2{1} - kept) * 0.5F;
    part.uv.size *= kept;
    return part;
}

} // namespace

void Image::Populate(UIMesh& mesh, const Rect& rect, Color modulate) const {
    const Color tint = color * modulate;
    const Sprite plain;
    const bool covers = type == Type::Covering && sprite;
    const Sprite covered = covers ? Covered(*sprite, rect.size) : Sprite{};
    const Sprite& picture = covers ? covered : sprite ? *sprite : plain;
    const float fillLimit =
        type == Type::Filled ? rect.position.x + rect.size.x * Clamp01(fillAmount) : rect.Max().x + 1;
    if (type == Type::Filled && fillAmount <= 0)
        return;

    float rim = 0;
    Vec2 uvRim{0};
    if (picture.texture && picture.border > 0) {
        rim = picture.border / std::max(picture.pixelsPerUnit, 1e-3F);
        uvRim = Vec2{picture.border} / Vec2{float(picture.texture->Width()), float(picture.texture->Height())};
    }
    const auto xs = Spans(rect.position.x, rect.size.x, rim);
    const auto ys = Spans(rect.position.y, rect.size.y, rim);
    // The rims of the picture map to the rims of the rectangle, even when those had to shrink.
    const auto us = Spans(picture.uv.position.x, picture.uv.size.x, rim > 0 ? uvRim.x : 0);
    const auto vs = Spans(picture.uv.position.y, picture.uv.size.y, rim > 0 ? uvRim.y : 0);
    const bool sliced = rim > 0;

    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            if (!sliced && (row != 0 || column != 0))
                return;
            const std::size_t last = sliced ? 1 : 3;
            Rect quad{{xs[column], ys[row]}, {xs[column + last] - xs[column], ys[row + last] - ys[row]}};
            Rect uv{{us[column], vs[row]}, {us[column + last] - us[column], vs[row + last] - vs[row]}};
            if (quad.size.x <= 0 || quad.size.y <= 0 || !CutAt(fillLimit, quad, uv))
                continue;
            mesh.AddQuad(quad, uv, tint, picture.texture);
        }
    }
}

} // namespace Engine
