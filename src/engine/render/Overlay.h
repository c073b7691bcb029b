#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <optional>

namespace Engine {

struct OverlayVertex {
    Vec3 position;
    Vec2 uv;
    Color32 color;
};

/// A run of an overlay's indices that shares one texture.
struct OverlayBatch {
    /// White when unset.
    TexturePtr texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    /// On the screen, nothing is drawn outside this.
    std::optional<PixelRect> clip;
};

/// Blended, unlit, two-sided triangles, drawn in order: what the UI hands to the renderer.
struct Overlay {
    std::vector<OverlayVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<OverlayBatch> batches;
};

/// The overlays of one frame.
struct FrameOverlays {
    /// Positions in the world; hidden by what stands in front.
    Overlay world;
    /// Positions in screen pixels; over everything.
    Overlay screen;
};

} // namespace Engine
