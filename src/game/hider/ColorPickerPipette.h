#pragma once

#include "engine/render/Texture.h"
#include "game/Prelude.h"

#include <functional>

namespace Vantro {

/// Picks colours from the screen: the average of a small block of pixels under a point, read back without waiting.
/// While picking continuously it asks again under the pointer each frame, one request at a time.
class ColorPickerPipette final : public Component {
public:
    /// Receives a picked colour.
    using ColorCallback = std::function<void(Color)>;

    /// The side of the block of pixels that is averaged.
    static constexpr int BlockSize = 5;

    /// Whether continuous picking is on.
    bool IsPicking() const { return _isPicking; }
    /// Whether a read-back is in flight.
    bool IsRequestPending() const { return _requestPending; }

    /// Picks under the pointer every frame, handing each colour to `onColorPicked`.
    void StartContinuousPicking(ColorCallback onColorPicked);
    /// Stops continuous picking; a read-back in flight still delivers to its own callback.
    void StopContinuousPicking();
    /// One pick at `screenPosition` in pixels; `callback` gets the colour in a later frame, or nothing if it failed.
    void RequestColor(Vec2 screenPosition, ColorCallback callback);

    /// The block that a pick at `screenPosition` reads on a screen of that size: inside it, however small.
    static PixelRect BlockAt(Vec2 screenPosition, Int2 screenSize);
    /// The delivered colour for the pixels read back: their average, darkened by `darkenPower` as the level asks.
    /// Clear for no pixels.
    static Color AverageOf(const Bitmap& pixels, float darkenPower);

private:
    void OnUpdate() override;
    void OnDisable() override;

    bool _isPicking = false;
    bool _requestPending = false;
    ColorCallback _onColorPicked;
};

} // namespace Vantro
