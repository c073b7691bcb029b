#pragma once

#include "engine/ui/RectTransform.h"
#include "game/Prelude.h"

namespace UI {

/// Gives a HUD row that hangs from its left edge and grows rightwards the room between that edge and the banner, or
/// the screen's right edge where the ad service has no banner, up to `maxWidth`. A row that squeezes its icons into
/// its rectangle then never reaches under the banner, so nothing has to slide it over what lies to its left; the
/// room is kept while the banner is only hidden, so that it does not jump when the banner comes back.
class BannerSideRoom final : public Component {
public:
    /// Canvas units kept free before the banner or the screen's edge.
    float margin = 20;
    /// The row is never wider than this, in canvas units.
    float maxWidth = 330;
    /// Nor narrower: room for one icon.
    float minWidth = 46;

    /// Sets the row's width for the canvas and the banner as they are now.
    void Fit();

private:
    void OnUpdate() override { Fit(); }
};

} // namespace UI
