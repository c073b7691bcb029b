#pragma once

#include "engine/render/Overlay.h"

#include <array>
#include <optional>

namespace Engine {

/// Collects a graphic's quads in its local coordinates and hands them, placed, to an overlay. Runs of quads that share
/// a texture and a clip become one batch.
class UIMesh {
public:
    /// The corners of a quad from its bottom left, anticlockwise.
    using Corners = std::array<Vec2, 4>;

    /// `localToTarget` places the quads; `clip` limits them on the screen. `pixelsPerUnit` is how many texture pixels
    /// a local unit should get: the screen's pixels on a screen canvas, where `onScreen` is set.
    UIMesh(Overlay& overlay, const Mat4& localToTarget, std::optional<PixelRect> clip, float pixelsPerUnit,
           bool onScreen = true);

    float PixelsPerUnit() const { return _pixelsPerUnit; }
    /// The local point nearest `local` that falls on a whole screen pixel, so that text drawn from it stays sharp.
    /// Unchanged off the screen and when turned.
    Vec2 SnapToPixel(Vec2 local) const;

    /// Adds a rectangle with the texture coordinates `uv`; a white quad when `texture` is unset.
    void AddQuad(const Rect& rect, const Rect& uv, Color color, const TexturePtr& texture = nullptr);
    /// Adds any four-cornered shape.
    void AddQuad(const Corners& corners, const Corners& uvs, Color color, const TexturePtr& texture = nullptr);

private:
    void UseBatch(const TexturePtr& texture);

    Overlay& _overlay;
    Mat4 _localToTarget;
    std::optional<PixelRect> _clip;
    float _pixelsPerUnit;
    bool _onScreen;
};

/// The corners of a rectangle, from its bottom left, anticlockwise.
UIMesh::Corners CornersOf(const Rect& rect);

} // namespace Engine
