#pragma once

#include "engine/render/Texture.h"
#include "game/Prelude.h"

#include <functional>
#include <vector>

namespace Vantro {

/// Finds the few distinct colours in the middle of the screen, with the interface hidden for the one frame it takes:
/// the colours a hider most likely wants to wear.
class ColorScanner final : public Component {
public:
    /// Receives the colours found, in the order found.
    using ScanCallback = std::function<void(std::vector<Color>)>;

    /// The scanned region is scaled to a square of this side before it is sampled.
    static constexpr int SampleSide = 64;
    /// About this many pixels of it are looked at.
    static constexpr int SampleCount = 100;

    /// Most colours delivered.
    int maxColors = 5;
    /// The RGBA distance a colour must keep from every one found before it.
    float distinctColorThreshold = 0.2F;
    /// The share of the screen's width and height scanned around its centre, 0.1..1.
    float screenScanRadius = 0.3F;

    /// Hides the interface, waits for the frame to be drawn without it, reads the region and calls `onComplete`.
    /// The interface comes back however the scan ends, cancelled included.
    Routine Scan(ScanCallback onComplete);

    /// The region scanned on a screen of that size.
    PixelRect Region(Int2 screenSize) const;
    /// The distinct colours of a picture, as the scan picks them.
    std::vector<Color> DistinctColors(const Bitmap& picture) const;
};

} // namespace Vantro
