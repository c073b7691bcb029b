#include "engine/render/FrameRenderer.h"

namespace Engine {

struct FrameRenderer::State {};

FrameRenderer::FrameRenderer() : _state(std::make_unique<State>()) {}

FrameRenderer::~FrameRenderer() = default;

} // namespace Engine

namespace Engine {

// Nothing makes a renderer until the GL platform is in; these keep the interface linkable meanwhile.
int FrameRenderer::DrawFrame(const Camera*, PixelRect, const FrameOverlays&, const ShaderGlobals&) {
    return 0;
}

Bitmap FrameRenderer::ReadFrame(PixelRect area) {
    return Bitmap(area.width, area.height);
}

Bitmap FrameRenderer::RenderCamera(const Camera&, Int2 size, const ShaderGlobals&) {
    return Bitmap(size.x, size.y);
}

void FrameRenderer::Present(bool) {}

} // namespace Engine
