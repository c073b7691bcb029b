/*
 * Runs the steps of a frame around a renderer that may be missing. The main view is drawn at most
 * once per frame number, on demand through EnsureDrawn, except that DrawFrame throws away an
 * earlier drawing so that the finished scene is shown. Pixel requests wait in one list until
 * DrawFrame fills them, then in a second until the next BeginFrame delivers them.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Lighting.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {

/// Seen where a frame has no camera and no lighting.
constexpr Color NoSky = Color::Hex(0x303438);

// Each side is at least 1, so a screen of 0 x 600 counts as 1 x 600.
PixelRect ScreenArea() {
    const Int2 size = Screen::Exists() ? glm::max(Screen::Get().size, Int2{1}) : Int2{1};
    return {0, 0, size.x, size.y};
}

} // namespace

Graphics::Graphics(std::unique_ptr<FrameRenderer> renderer) : _renderer(std::move(renderer)) {}

Graphics::~Graphics() = default;

bool Graphics::IsAvailable() const {
    return _renderer && !_isInBackground;
}

void Graphics::SetGlobal(std::string_view name, Vec4 value) {
    _globals[std::string(name)] = value;
}

// A name that was not set gives zeros and is not added to the map.
Vec4 Graphics::Global(std::string_view name) const {
    const auto found = _globals.find(std::string(name));
    return found == _globals.end() ? Vec4{} : found->second;
}

int Graphics::DrawCallCount() const {
    return _drawCalls;
}

int Graphics::LightingBakeCount() const {
    return _renderer ? _renderer->LightingBakeCount() : 0;
}

// The camera's own clear colour comes first, then the horizon of the current lighting, then NoSky.
// `camera` may be null.
Color Graphics::Background(const Camera* camera) const {
    if (camera && camera->clearColor)
        return *camera->clearColor;
    if (!Scene::Exists())
        return NoSky;
    const Lighting* lighting = Lighting::Current();
    return lighting ? lighting->skyHorizon : NoSky;
}

Bitmap Graphics::ReadScreen(PixelRect area) {
    area = area.Intersection(ScreenArea());
    EnsureDrawn();
    if (!_renderer || area.IsEmpty())
        return Bitmap(area.width, area.height, Background(Camera::Main()).WithAlpha(1));
    return _renderer->ReadFrame(area);
}

void Graphics::RequestScreenPixels(PixelRect area, std::function<void(const Bitmap&)> deliver) {
    _requests.push_back({area, std::move(deliver), {}});
}

Bitmap Graphics::RenderCamera(const Camera& camera, Int2 size) {
    size = glm::max(size, Int2{1});
    if (!IsAvailable())
        return Bitmap(size.x, size.y, Background(&camera).WithAlpha(1));
    return _renderer->RenderCamera(camera, size);
}

void Graphics::BeginFrame() {
    // The list is moved out first, so a receiver that reaches back into this object cannot disturb
    // the loop.
    std::vector<PixelRequest> delivering = std::move(_delivering);
    _delivering.clear();
    for (PixelRequest& request : delivering)
        Log::Guarded("a screen read-back's receiver", [&] { request.deliver(request.pixels); });
}

void Graphics::DrawFrame(bool drawsFrames) {
    OnBeforeRender.Raise();
    if (drawsFrames || !_requests.empty()) {
        // A read in the middle of the update drew the scene as it stood then; what is shown is the scene as it ends.
        _drawnFrame = NotDrawn;
        EnsureDrawn();
    }
    // The view is already drawn here, so several requests share one drawing.
    for (PixelRequest& request : _requests) {
        const PixelRect area = request.area.Intersection(ScreenArea());
        // A read that cannot be made hands over an empty bitmap, as promised, rather than nothing at all.
        if (!area.IsEmpty())
            request.pixels = ReadScreen(area);
        _delivering.push_back(std::move(request));
    }
    _requests.clear();
}

void Graphics::EnsureDrawn() {
    if (_drawnFrame == Time::Frame())
        return;
    // Marked before the overlays are collected: a listener that reads the screen then returns from
    // here at once instead of starting the drawing again.
    _drawnFrame = Time::Frame();
    if (!IsAvailable()) {
        _drawCalls = 0;
        return;
    }
    FrameOverlays overlays;
    OnCollectOverlays.Raise(overlays);
    _drawCalls = _renderer->DrawFrame(Camera::Main(), ScreenArea(), overlays, _globals);
}

void Graphics::Present() {
    if (IsAvailable())
        _renderer->Present(_drawnFrame == Time::Frame());
}

} // namespace Engine
