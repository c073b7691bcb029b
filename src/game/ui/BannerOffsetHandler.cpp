/*
 * Slides a HUD row left when its icons would reach under the banner, and measures each shift from
 * the position recorded in OnCreate. Banner events and a repeating timer both go through
 * CheckOverlap to FitBeside, so icons that appear while the banner is up are caught at the next
 * check.
 */
#include "game/ui/BannerOffsetHandler.h"

#include "engine/ui/Canvas.h"
#include "game/shell/GameManager.h"
#include "game/tovalin/AdService.h"

#include <limits>

void BannerOffsetHandler::OnCreate() {
    _rectTransform = Object().GetOrAdd<RectTransform>();
    initialAnchoredPos = _rectTransform->anchoredPosition;
    isInitialized = true;
}

void BannerOffsetHandler::OnStart() {
    if (EventManager* bus = Bus())
        Keep(bus->OnBannerToggled.Subscribe(*this, &BannerOffsetHandler::OnToggleBanner));
    // A banner shown before this subscription raised its event unheard, so the present state is
    // read once here.
    if (const AdService* service = AdService::Instance())
        OnToggleBanner(service->HasBanner() && service->GetBannerWidthInPixels() > 0);
    Every(CheckInterval, [this] { CheckOverlap(); });
}

void BannerOffsetHandler::OnToggleBanner(bool visible) {
    if (!isInitialized)
        return;
    isBannerActive = visible;
    // Fitted in the same frame, so the row never sits under a banner that has just appeared.
    if (visible)
        CheckOverlap();
    else if (!forceBannerActiveInEditor)
        if (RectTransform* rect = _rectTransform.Get())
            rect->anchoredPosition = initialAnchoredPos;
}

void BannerOffsetHandler::CheckOverlap() {
    const AdService* service = AdService::Instance();
    if (!service || !service->HasBanner())
        return;
    const float bannerPx = service->GetBannerWidthInPixels();
    if (bannerPx > 0 && isBannerActive && isInitialized)
        FitBeside(bannerPx);
}

void BannerOffsetHandler::FitBeside(float bannerPx) {
    RectTransform* rect = _rectTransform.Get();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas)
        return;
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    const float canvasWidth = canvas->Size().x;
    const float mid = (rect->anchorMin.x + rect->anchorMax.x) / 2;
    const float x0 = initialAnchoredPos.x;

    const RectTransform* container = targetContainer ? targetContainer.Get() : rect;
    float edge = -std::numeric_limits<float>::infinity();
    for (const SceneObject* child : container->Object().Children())
        if (child->IsActiveInHierarchy())
            if (const auto* childRect = child->Get<RectTransform>())
                edge = std::max(edge, childRect->BoundsRelativeTo(*rect).Max().x);
    // No active child has a rectangle, so there is nothing to keep clear, and infinity must not
    // enter the sum below.
    if (edge == -std::numeric_limits<float>::infinity()) {
        rect->anchoredPosition = initialAnchoredPos;
        return;
    }
    // The icons' right edge from the canvas centre, less the banner's left edge and the margin.
    const float overlap = x0 + canvasWidth * (mid - 0.5F) + edge - (canvasWidth / 2 - bannerPx / scale - extraOffset);
    // Example: canvas 1000 wide, scale 2, banner 400 pixels, margin 20 gives a limit of 500 - 200
    // - 20 = 280 from the centre. With both anchors at 1, x0 = -250 and edge = 60, the icons reach
    // 310, so the row moves by 30 to -280. Starting from x0 keeps repeated checks of the row's own
    // children from adding up.
    rect->anchoredPosition = {overlap > 0 ? x0 - overlap : x0, initialAnchoredPos.y};
}
