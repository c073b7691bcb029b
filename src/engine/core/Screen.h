#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"

#include <string>

namespace Engine {

enum class ScreenOrientation { Portrait, Landscape, AutoRotation };

/// What the platform reports about the device and the surface that the app draws to.
class Screen final : public System<Screen> {
public:
    /// In pixels; never less than 1 x 1, even while minimised.
    Int2 size{1, 1};
    /// The pixels that notches and system bars leave free.
    Rect safeArea;
    /// The user's language, such as "en" or "ru".
    std::string language = "en";
    /// True on a phone or tablet.
    bool isMobile = false;

    /// Never AutoRotation.
    ScreenOrientation Orientation() const {
        return size.x >= size.y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    }
};

} // namespace Engine
