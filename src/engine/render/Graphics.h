#pragma once

#include "engine/core/Event.h"
#include "engine/core/System.h"
#include "engine/render/Overlay.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Names of the values that every shader sees.
namespace ShaderGlobal {
/// Centre, in the world, of the see-through hole in scenery that stands between it and the main camera.
inline constexpr std::string_view CutoutCenter = "_PlayerCutoutCenter";
/// Radius of that hole; 0 means none.
inline constexpr std::string_view CutoutRadius = "_PlayerCutoutRadius";
} // namespace ShaderGlobal

class Camera;
class FrameRenderer;

/// Draws the frame, and reads it back.
class Graphics final : public System<Graphics> {
public:
    /// Without a renderer there is no GL: nothing is drawn, and read-backs give the background colour.
    explicit Graphics(std::unique_ptr<FrameRenderer> renderer = nullptr);
    ~Graphics();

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
    /// How many times shadows and occlusion have been worked out: once a level, unless its scenery moves.
    int LightingBakeCount() const;

    /// For Camera::Render.
    Bitmap RenderCamera(const Camera& camera, Int2 size);

    // The steps of a frame, for the Application.

    /// Hands over the pixels asked for in the last frame.
    void BeginFrame();
    /// Draws the main view when `drawsFrames` is set or somebody wants this frame's pixels.
    void DrawFrame(bool drawsFrames);
    /// Shows the drawn frame.
    void Present();
    /// While in the background nothing is drawn.
    void SetInBackground(bool inBackground) { _isInBackground = inBackground; }
    /// True while the app is in the background and has no surface to draw on.
    bool IsInBackground() const { return _isInBackground; }

private:
    struct PixelRequest {
        PixelRect area;
        std::function<void(const Bitmap&)> deliver;
        Bitmap pixels;
    };

    /// Draws this frame's main view unless that is done.
    void EnsureDrawn();
    /// The frame's colour where nothing is drawn.
    Color Background(const Camera* camera) const;

    std::unique_ptr<FrameRenderer> _renderer;
    std::unordered_map<std::string, Vec4> _globals;
    std::vector<PixelRequest> _requests;
    std::vector<PixelRequest> _delivering;
    static constexpr std::uint64_t NotDrawn = ~std::uint64_t{0};

    /// The frame whose main view was last drawn.
    std::uint64_t _drawnFrame = NotDrawn;
    int _drawCalls = 0;
    bool _isInBackground = false;
};

} // namespace Engine
