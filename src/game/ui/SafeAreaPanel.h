#pragma once

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/Prelude.h"

/// Stretches its panel over exactly the screen's safe area, the part that notches, rounded corners and system bars
/// leave free, and follows changes of that area and of the orientation.
class SafeAreaPanel final : public Component {
public:
    /// The area last applied, in screen pixels.
    Rect lastSafeArea{{0, 0}, {0, 0}};
    /// The orientation last applied; AutoRotation, which the screen never reports, until the first.
    ScreenOrientation lastOrientation = ScreenOrientation::AutoRotation;

    /// Fits the panel to the safe area now.
    void ApplySafeArea();

private:
    void OnCreate() override;
    void OnEnable() override { ApplySafeArea(); }
    void OnUpdate() override;

    Handle<RectTransform> _rectTransform;
};
