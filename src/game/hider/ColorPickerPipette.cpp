/*
 * Turns a spot on the screen into one averaged, darkened colour. While picking is on, an update
 * asks for the block under the pointer unless an earlier read-back is still out. The reply clears
 * the pending flag, averages the pixels and hands the colour to the callback that travelled with
 * the request.
 */
#include "game/hider/ColorPickerPipette.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "game/match/GameLevelContext.h"

#include <algorithm>
#include <cmath>

namespace Vantro {

namespace {

/// How strongly the level darkens picked colours; 1 leaves them as they are.
float DarkenPower() {
    const GameLevelContext* level = GameLevelContext::Instance();
    return level && level->GameSettings ? level->GameSettings->CamouflageDarkenMultiplier : 1.0F;
}

float Darken(float channel, float power) {
    return std::pow(std::clamp(channel, 0.0F, 1.0F), power);
}

} // namespace

void ColorPickerPipette::StartContinuousPicking(ColorCallback onColorPicked) {
    _onColorPicked = std::move(onColorPicked);
    _isPicking = true;
}

void ColorPickerPipette::StopContinuousPicking() {
    _onColorPicked = nullptr;
    _isPicking = false;
}

void ColorPickerPipette::OnUpdate() {
    if (_isPicking && !_requestPending && Input::Exists())
        RequestColor(Input::Get().GetPointer().position, _onColorPicked);
}

void ColorPickerPipette::OnDisable() {
    StopContinuousPicking();
}

PixelRect ColorPickerPipette::BlockAt(Vec2 screenPosition, Int2 screenSize) {
    const Int2 size = glm::max(screenSize, Int2{1});
    const Int2 block = glm::min(size, Int2{BlockSize});
    // A position that is not a number, or far off, ends up at an edge rather than overflowing.
    auto corner = [](float position, int screen, int side) {
        const float clamped = std::isfinite(position) ? std::clamp(position, -1.0F, float(screen)) : 0.0F;
        // With 1920 columns and a block of 5, position 100 reads columns 98 to 102, while position
        // 1919 has its corner pulled back from 1917 to 1915 so that the block still fits.
        return std::clamp(int(clamped) - BlockSize / 2, 0, screen - side);
    };
    return {corner(screenPosition.x, size.x, block.x), corner(screenPosition.y, size.y, block.y), block.x, block.y};
}

Color ColorPickerPipette::AverageOf(const Bitmap& pixels, float darkenPower) {
    if (pixels.pixels.empty())
        return Colors::Clear;
    Vec4 sum{0};
    for (const Color32 pixel : pixels.pixels)
        sum += Vec4{pixel.r, pixel.g, pixel.b, pixel.a};
    // Divides by pixel count and byte range at once: 25 white pixels sum to 6375 a channel and
    // give 1. With a power of 2, a colour channel of 0.5 then becomes 0.25; alpha is left
    // undarkened.
    sum /= float(pixels.pixels.size()) * 255;
    return {Darken(sum.x, darkenPower), Darken(sum.y, darkenPower), Darken(sum.z, darkenPower), sum.w};
}

void ColorPickerPipette::RequestColor(Vec2 screenPosition, ColorCallback callback) {
    if (!Graphics::Exists() || !Screen::Exists())
        return;
    const PixelRect block = BlockAt(screenPosition, Screen::Get().size);
    _requestPending = true;
    // The reply may outlive this component, so the flag is reached through a handle. The request
    // holds its own callback, which StopContinuousPicking therefore cannot clear.
    Handle<ColorPickerPipette> self = *this;
    Graphics::Get().RequestScreenPixels(block, [self, callback = std::move(callback)](const Bitmap& pixels) {
        // Cleared before the empty check, so a failed read does not block later picks.
        if (self)
            self->_requestPending = false;
        if (pixels.pixels.empty() || !callback)
            return;
        callback(AverageOf(pixels, DarkenPower()));
    });
}

} // namespace Vantro
