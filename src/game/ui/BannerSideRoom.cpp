/*
 * Recomputes the row's width every frame from its left edge, the canvas width and the banner's
 * width in canvas units.
 */
#include "game/ui/BannerSideRoom.h"

#include "engine/ui/Canvas.h"
#include "game/tovalin/AdService.h"

#include <algorithm>

namespace UI {

void BannerSideRoom::Fit() {
    RectTransform* rect = Object().Get<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas)
        return;
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    const float canvasWidth = canvas->Size().x;
    const AdService* service = AdService::Instance();
    const float bannerPx = service && service->HasBanner() ? std::max(service->GetBannerWidthInPixels(), 0.0F) : 0;
    // Both from the canvas's left edge.
    const float left = canvasWidth * rect->anchorMin.x + rect->anchoredPosition.x - rect->pivot.x * rect->Size().x;
    const float right = canvasWidth - bannerPx / scale - margin;
    // std::clamp requires a lower bound no greater than the upper, hence the inner max. With left
    // at 500 and right at 780, the row becomes 280 wide.
    rect->sizeDelta.x = std::clamp(right - left, minWidth, std::max(minWidth, maxWidth));
}

} // namespace UI
