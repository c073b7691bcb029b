#pragma once

#include "engine/ui/RectTransform.h"
#include "game/Prelude.h"

/// Keeps a row of HUD icons clear of the banner, which takes the screen's right edge: while the banner shows and the
/// rightmost active icon would reach under it, the row moves left by just the overlap and a margin.
class BannerOffsetHandler final : public Component {
public:
    /// Real seconds between two looks at the overlap.
    static constexpr float CheckInterval = 0.5F;

    /// The row whose active icons count; this element's own children when unset.
    Handle<RectTransform> targetContainer;
    /// Canvas units kept free between the icons and the banner.
    float extraOffset = 20;
    /// For trying layouts: hiding the banner leaves the row where it is.
    bool forceBannerActiveInEditor = false;

    /// Where the element sat when it was created.
    Vec2 initialAnchoredPos;
    bool isInitialized = false;
    /// The banner shows, as last reported.
    bool isBannerActive = false;

    /// Takes note that the banner appeared or went, and moves the row clear of it or back at once.
    void OnToggleBanner(bool visible);
    /// Moves the row clear of a banner `bannerPx` pixels wide, or back when it is clear.
    void FitBeside(float bannerPx);

private:
    void OnCreate() override;
    void OnStart() override;
    void CheckOverlap();

    Handle<RectTransform> _rectTransform;
};
