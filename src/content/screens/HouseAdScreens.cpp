#include "content/screens/HouseAdScreens.h"

#include "content/screens/Icons.h"
#include "content/screens/ScreenKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace Content {
namespace {

using namespace Kit;

/// Above every game screen; the card above the banners.
constexpr int BannerOrder = 900;
constexpr int CardOrder = 950;
constexpr Vec2 CardSize{760, 460};
constexpr Vec2 CloseSize{64, 64};

/// A screen canvas that survives scene loads, as the services that draw on it do.
SceneObject& ServiceCanvas(std::string name, int order, bool isModal) {
    SceneObject& root = ScreenCanvas(std::move(name), order);
    root.Get<Canvas>()->isModal = isModal;
    root.KeepAcrossScenes();
    return root;
}

/// The share of the banner's width and height that its text may take.
constexpr float BannerTextShare = 0.86F;

/// The banner is as many pixels wide on every screen, so on a large one it spans fewer canvas units than its text
/// would: the text shrinks to fit it.
void FitOnOneLine(Text& caption, Vec2 room) {
    const Vec2 size = caption.Measure();
    if (size.x <= 0 || size.y <= 0)
        return;
    const float share = std::min({1.0F, room.x / size.x, room.y / size.y});
    caption.fontSize *= std::max(share, 0.0F);
}

/// A dimmed backdrop that takes every pointer meant for what lies under it.
void Backdrop(SceneObject& root) {
    Image& dim = Fill(root, "Backdrop").Add<Image>();
    dim.color = Palette::Ink.WithAlpha(0.72F);
    dim.raycastTarget = true;
}

SceneObject& CardPanel(SceneObject& root, Vec2 size, Color color) {
    SceneObject& card = Place(root, "Card", {0.5F, 0.5F}, size);
    Panel(card, color);
    Panel(Fill(card, "Inner", 10), Palette::Cream);
    return card;
}

/// A made-up product, so that the card reads as an advert at a glance.
void BuildAdvert(SceneObject& card, bool isRewarded) {
    Label(Place(card, "Tag", {0, 1}, {120, 36}, {80, -36}), Tr("ad_tag"), 20, Palette::InkSoft);
    Text& title =
        Label(Place(card, "Title", {0.5F, 1}, {640, 90}, {0, -110}), Tr("house_ad_title"), 54, Palette::Coral);
    title.outlineWidth = 3;
    title.outlineColor = Palette::Ink;
    Label(Place(card, "Pitch", {0.5F, 0.5F}, {600, 110}, {0, 10}), Tr("house_ad_pitch"), 28, Palette::Ink);
    SceneObject& swatches = Place(card, "Swatches", {0.5F, 0}, {420, 60}, {0, 110});
    const Color colors[] = {Palette::Coral, Palette::Sun, Palette::Leaf, Palette::Teal, Palette::Grape};
    for (int i = 0; i < 5; ++i)
        Panel(Place(swatches, "Swatch", {0, 0.5F}, {64, 56}, {42 + float(i) * 84, 0}), colors[i], 16);
    if (isRewarded)
        Label(Place(card, "RewardHint", {0.5F, 0}, {640, 40}, {0, 50}), Tr("reward_hint"), 22, Palette::InkSoft);
}

} // namespace

void HouseAdCard::OnCreate() {
    // The clock stops for as long as the card lives.
    _pause.emplace();
    if (isRewarded)
        StartRoutine(PayOut());
}

Routine HouseAdCard::PayOut() {
    float left = RewardSeconds;
    while (left > 0) {
        if (Text* label = countdown.Get())
            label->text = fmt::format("{} {}", Tr("reward_in"), int(std::ceil(left)));
        co_await NextFrame{};
        left -= Time::RealDelta();
    }
    _hasPaid = true;
    if (Text* label = countdown.Get())
        label->text = Tr("reward_earned");
    if (rewarded)
        rewarded();
}

void HouseAdCard::Close() {
    if (std::exchange(_isClosed, true))
        return;
    _pause.reset();
    if (closed)
        closed();
    Object().Destroy();
}

void HouseAdCard::OnDestroy() {
    // Lost some other way, the ad still closes, so the service can load the next one.
    if (!std::exchange(_isClosed, true) && closed)
        closed();
}

void HouseAdScreens::ShowCard(Sdk::FullScreenFormat format, std::function<void()> rewarded,
                              std::function<void()> closed) {
    const bool isRewarded = format == Sdk::FullScreenFormat::Rewarded;
    SceneObject& root = ServiceCanvas("HouseAdCard", CardOrder, true);
    Backdrop(root);
    SceneObject& card = CardPanel(root, CardSize, isRewarded ? Palette::Sun : Palette::Teal);
    BuildAdvert(card, isRewarded);

    HouseAdCard& component = root.Add<HouseAdCard>();
    component.isRewarded = isRewarded;
    component.rewarded = std::move(rewarded);
    component.closed = std::move(closed);
    if (isRewarded)
        component.countdown = Label(Place(card, "Countdown", {1, 1}, {260, 40}, {-190, -36}), "", 22, Palette::InkSoft);

    SceneObject& close = Place(card, "Close", {1, 1}, CloseSize, {-20, -20});
    Button& button =
        MakeButton(close, {.color = Palette::Coral, .icon = Icons::Close(), .key = Key::Escape, .keyCaption = "Esc"});
    button.shortcuts.push_back(Key::PadB);
    component.Keep(button.OnClick.Subscribe([&component] { component.Close(); }));
    root.SetActive(true);
}

void HouseAdScreens::ShowBanner(int id, Sdk::BannerSize size, Sdk::AdPosition position, float width) {
    if (SceneObject* existing = _banners[id].Get()) {
        existing->SetActive(true);
        return;
    }
    const bool isBanner = size == Sdk::BannerSize::AnchoredAdaptive;
    SceneObject& root = ServiceCanvas(isBanner ? "HouseBanner" : "HouseMediumRectangle", BannerOrder, false);
    const Vec2 pixels = isBanner ? Vec2{width, float(Sdk::BannerHeight)}
                                 : Vec2{float(Sdk::MediumRectangleWidth), float(Sdk::MediumRectangleHeight)};
    Vec2 anchor{1, 1};
    if (position == Sdk::AdPosition::Top || position == Sdk::AdPosition::Bottom)
        anchor.x = 0.5F;
    if (position == Sdk::AdPosition::Bottom || position == Sdk::AdPosition::BottomRight)
        anchor.y = 0;
    // Sized in pixels, as the ad service measures it, whatever the canvas's scale.
    SceneObject& frame = root.AddChild("Frame");
    RectTransform& rect = frame.Add<RectTransform>();
    rect.SetAnchor(anchor);
    rect.SetSize(pixels / root.Get<Canvas>()->ScaleFactor());
    Panel(frame, Palette::Grape, 10).raycastTarget = true;
    SceneObject& inner = Fill(frame, "Inner", 4);
    Panel(inner, Palette::Cream, 8);
    // The banner's one line must hold in every language, so its text is a little smaller than the card's.
    Text& caption = Label(inner, Tr(isBanner ? "house_banner" : "house_ad_title"), isBanner ? 17 : 30, Palette::Grape);
    caption.wraps = !isBanner;
    if (isBanner)
        FitOnOneLine(caption, rect.Size() * BannerTextShare);
    root.SetActive(true);
    _banners[id] = root;
}

void HouseAdScreens::RemoveBanner(int id) {
    const auto banner = _banners.find(id);
    if (banner == _banners.end())
        return;
    if (SceneObject* object = banner->second.Get())
        object->Destroy();
    _banners.erase(banner);
}

void HouseAdScreens::HideBanner(int id) {
    const auto banner = _banners.find(id);
    if (banner != _banners.end())
        if (SceneObject* object = banner->second.Get())
            object->SetActive(false);
}
} // namespace Content
