#include "game/ui/ColorScanner.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Vantro {

namespace {

/// Switches off the interface's canvases, and keeps the player's own body out of the main view, and puts each back as
/// it was when this goes. The body stands in the middle of the screen: left in, its clay would be offered as a colour
/// of the surroundings. The body's renderers stay on, so that nothing else that looks at them meanwhile, such as the
/// camouflage measurement, finds them switched off.
class HiddenInterface {
public:
    HiddenInterface() {
        for (Canvas* canvas : Scene::Get().FindAll<Canvas>()) {
            _canvases.push_back({*canvas, canvas->IsEnabled()});
            if (canvas->Object().GetLayer() == Layer::UI)
                canvas->SetEnabled(false);
        }
        if (Camera* view = Camera::Main()) {
            _view = *view;
            _viewMask = view->cullingMask;
            view->cullingMask = ~(~_viewMask | LayerMask{Layer::Player});
        }
    }
    HiddenInterface(const HiddenInterface&) = delete;
    HiddenInterface& operator=(const HiddenInterface&) = delete;
    ~HiddenInterface() {
        for (const auto& [canvas, wasEnabled] : _canvases)
            if (canvas)
                canvas->SetEnabled(wasEnabled);
        if (_view)
            _view->cullingMask = _viewMask;
    }

private:
    std::vector<std::pair<Handle<Canvas>, bool>> _canvases;
    Handle<Camera> _view;
    LayerMask _viewMask;
};

float RgbaDistance(Color a, Color b) {
    const Color d = a - b;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}

} // namespace

PixelRect ColorScanner::Region(Int2 screenSize) const {
    const float share = std::isfinite(screenScanRadius) ? std::clamp(screenScanRadius, 0.0F, 1.0F) : 1.0F;
    auto side = [share](int screen) { return std::clamp(int(share * float(screen)), 1, screen); };
    const Int2 size{side(screenSize.x), side(screenSize.y)};
    return {(screenSize.x - size.x) / 2, (screenSize.y - size.y) / 2, size.x, size.y};
}

std::vector<Color> ColorScanner::DistinctColors(const Bitmap& picture) const {
    std::vector<Color> found;
    if (picture.pixels.empty() || maxColors <= 0)
        return found;
    const Bitmap sampled = picture.Resized(SampleSide, SampleSide);
    const std::size_t step = std::max<std::size_t>(1, sampled.pixels.size() / SampleCount);
    for (std::size_t index = 0; index < sampled.pixels.size(); index += step) {
        const Color color = Color::FromBytes(sampled.pixels[index]);
        const bool isDistinct = std::ranges::all_of(
            found, [&](Color known) { return RgbaDistance(color, known) >= distinctColorThreshold; });
        if (!isDistinct)
            continue;
        found.push_back(color);
        if (int(found.size()) >= maxColors)
            break;
    }
    return found;
}

Routine ColorScanner::Scan(ScanCallback onComplete) {
    std::vector<Color> colors;
    {
        const HiddenInterface hidden;
        co_await EndOfFrame{};
        if (Graphics::Exists() && Screen::Exists()) {
            const Bitmap picture = Graphics::Get().ReadScreen(Region(Screen::Get().size));
            colors = DistinctColors(picture);
        }
    }
    if (onComplete)
        onComplete(std::move(colors));
}

} // namespace Vantro
