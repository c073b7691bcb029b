#pragma once

#include "engine/core/Event.h"
#include "engine/core/System.h"
#include "engine/render/Overlay.h"

#include <string_view>

namespace Engine {

/// Names of the values that every shader sees.
namespace ShaderGlobal {
/// Centre, in the world, of the see-through hole in scenery that stands between it and the main camera.
inline constexpr std::string_view CutoutCenter = "_PlayerCutoutCenter";
/// Radius of that hole; 0 means none.
inline constexpr std::string_view CutoutRadius = "_PlayerCutoutRadius";
} // namespace ShaderGlobal

/// Draws the frame, and reads it back.
class Graphics final : public System<Graphics> {
public:
    /// Raised each frame once the cameras are in place, just before drawing.
    Event<> OnBeforeRender;
    /// Raised when a frame is really drawn, for the UI to add its triangles.
    Event<FrameOverlays&> OnCollectOverlays;

    /// False without a GL context, and while the app is in the background.
    bool IsAvailable() const;

    /// A single number goes in x.
    void SetGlobal(std::string_view name, Vec4 value);
    Vec4 Global(std::string_view name) const;

    /// This frame's pixels within `area`, which is cut to the screen. For end-of-frame routines and for tests between
    /// frames; draws the frame first if that was skipped.
    Bitmap ReadScreen(PixelRect area);
    /// Reads `area` once this frame is drawn, and hands it over at the start of the next. The bitmap is empty if the
    /// read failed.
    void RequestScreenPixels(PixelRect area, std::function<void(const Bitmap&)> deliver);

    /// How many draw calls the last drawn frame took.
    int DrawCallCount() const;
};

} // namespace Engine
