#pragma once

#include "engine/render/Overlay.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

class Camera;

using ShaderGlobals = std::unordered_map<std::string, Vec4>;

/// The GL side of Graphics: draws views of the scene and reads them back. Made, used and destroyed while the context
/// it was made in is current.
class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Draws the main view, or only the background without a camera, into the frame. Gives the draw calls it took.
    int DrawFrame(const Camera* camera, PixelRect screen, const FrameOverlays& overlays, const ShaderGlobals& globals);
    /// Pixels of the last drawn frame.
    Bitmap ReadFrame(PixelRect area);
    /// Draws one camera's view on its own, with no UI and no cutout, and reads it back. An empty bitmap, with an error
    /// logged, when the GPU cannot draw a picture that large.
    Bitmap RenderCamera(const Camera& camera, Int2 size);
    /// Copies the frame to the window's surface, or clears that when nothing was drawn.
    void Present(bool isDrawn);
    /// How many times the lighting has been baked.
    int LightingBakeCount() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Engine
