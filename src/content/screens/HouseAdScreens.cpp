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
/// The paint pack that the house ads sell.
constexpr Color AdvertColors[] = {Palette::Coral, Palette::Sun, Palette::Leaf, Palette::Teal, Palette::Grape};

/// A screen canvas that survives scene loads, as the services that draw on it do.
SceneObject& ServiceCanvas(std::string name, int order, bool isModal) {
    SceneObject& root = ScreenCanvas(std::move(name), order);
    root.Get<Canvas>()->isModal = isModal;
    root.KeepAcrossScenes();
    return root;
}

/// The share of the banner's width and height that its text may take.
constexpr float BannerTextShare = 0.86F;

/// Shrinks the caption until its one line fits `room`, so that a longer translation stays inside the banner too.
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
    for (int i = 0; i < int(std::size(AdvertColors)); ++i)
        Panel(Place(swatches, "Swatch", {0, 0.5F}, {64, 56}, {42 + float(i) * 84, 0}), AdvertColors[i], 16);
    if (isRewarded)
        Label(Place(card, "RewardHint", {0.5F, 0}, {640, 40}, {0, 50}), Tr("reward_hint"), 22, Palette::InkSoft);
}

/// The banner's one line, which must hold in every language: a little smaller than the card's text.
void BuildBannerFace(SceneObject& inner, float unit, Vec2 room) {
    // The banner's one line must hold in every language, so its text is a little smaller than the card's.
    Text& caption = Label(inner, Tr("house_banner"), 17 * unit, Palette::Grape);
    caption.wraps = false;
    FitOnOneLine(caption, room);
}

/// The card's advert in small: its tag, its title, its pitch and its colours. `unit` is one pixel in canvas units.
void BuildMediumRectangleFace(SceneObject& inner, float unit) {
    // From the left, so that a longer word than "AD" has room.
    Label(Place(inner, "Tag", {0, 1}, Vec2{96, 22} * unit, Vec2{60, -16} * unit), Tr("ad_tag"), 13 * unit,
          Palette::InkSoft, {0, 0.5F});
    Text& title = Label(Place(inner, "Title", {0.5F, 1}, Vec2{262, 70} * unit, Vec2{0, -58} * unit),
                        Tr("house_ad_title"), 26 * unit, Palette::Coral);
    title.outlineWidth = 2 * unit;
    title.outlineColor = Palette::Ink;
    Label(Place(inner, "Pitch", {0.5F, 0.5F}, Vec2{262, 64} * unit, Vec2{0, 2} * unit), Tr("house_ad_pitch"), 15 * unit,
          Palette::Ink);
    SceneObject& swatches = Place(inner, "Swatches", {0.5F, 0}, Vec2{226, 34} * unit, Vec2{0, 44} * unit);
    for (int i = 0; i < int(std::size(AdvertColors)); ++i)
        Panel(Place(swatches, "Swatch", {0, 0.5F}, Vec2{38, 34} * unit, Vec2{19 + float(i) * 47, 0} * unit),
              AdvertColors[i], 9 * unit);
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
    // Sized in pixels, as the ad service measures it, whatever the canvas's scale; so is everything on it, or its
    // words would spill out of it on a large screen.
    const float unit = 1 / root.Get<Canvas>()->ScaleFactor();
    SceneObject& frame = root.AddChild("Frame");
    RectTransform& rect = frame.Add<RectTransform>();
    rect.SetAnchor(anchor);
    rect.SetSize(pixels * unit);
    Panel(frame, Palette::Grape, 10 * unit).raycastTarget = true;
    SceneObject& inner = Fill(frame, "Inner", 4 * unit);
    Panel(inner, Palette::Cream, 8 * unit);
    if (isBanner)
        BuildBannerFace(inner, unit, rect.Size() * BannerTextShare);
    else
        BuildMediumRectangleFace(inner, unit);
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
