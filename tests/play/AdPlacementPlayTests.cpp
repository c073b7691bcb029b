/*
 * Checks on the running game that the advertisements keep out of the player's way: the banner
 * clear of the menu's gear and the hunters' icons, its text within its panel, and a full-screen
 * advertisement held back while the hider paints. The fixture loads the game but leaves the
 * consent form unanswered, so each test waits for it and presses Enter before a banner can show.
 * Objects are found by their names in the scene and compared by their screen rectangles, often on
 * the very frame something changes.
 */
#include "content/screens/HouseAdScreens.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdManager.h"
#include "game/match/GameLoopManager.h"
#include "game/tovalin/AdService.h"
#include "game/ui/BannerOffsetHandler.h"
#include "game/ui/GameLoopUI.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/UIManager.h"
#include "support/game/GameTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Testing {
namespace {

using Vantro::GameLoopManager;
using Vantro::GameState;

/// The shipped game with its house ads, from the menu, on a first launch.
class AdPlacement : public testing::Test {
protected:
    // The size is fixed before the scene loads, so the first layout is already made for it.
    // Consent is left to the tests, since one of them measures the menu before it is given.
    explicit AdPlacement(Int2 size = {1280, 720}) : app({.size = size}) {
        app.InstallShippedServices();
        app.LoadGameScene();
    }

    // Searches root by root and returns the first match, or null when the name is nowhere in the
    // scene.
    static SceneObject* Find(std::string_view name) {
        for (SceneObject* root : Scene::Get().Roots())
            if (SceneObject* found = root->Name() == name ? root : root->FindDescendant(name))
                return found;
        return nullptr;
    }

    // A missing object gives a default rectangle rather than a failure, so the tests wait until
    // the banner is shown before they ask for its frame.
    static Rect ScreenRectOf(std::string_view name) {
        const SceneObject* object = Find(name);
        return object ? object->Get<RectTransform>()->ScreenRect() : Rect{};
    }

    // Being in the scene is not enough: a banner that is switched off, itself or through a parent,
    // counts as not shown.
    static bool IsBannerShown() {
        const SceneObject* banner = Find("HouseBanner");
        return banner && banner->IsActiveInHierarchy();
    }

    // Rectangles overlap when they do so on both axes. The comparisons are strict, so touching
    // edges are allowed: one that spans 0 to 100 and one that starts at 100 do not overlap.
    static bool Overlap(const Rect& a, const Rect& b) {
        return glm::all(glm::lessThan(a.position, b.Max())) && glm::all(glm::lessThan(b.position, a.Max()));
    }

    static GameState State() {
        const GameLoopManager* loop = GameLoopManager::Instance();
        return loop ? loop->CurrentState() : GameState::None;
    }

    GameTestApp app;
};

/// The menu at the window sizes a player is likeliest to have, from 4:3 to 21:9.
class MenuAdPlacement : public AdPlacement, public testing::WithParamInterface<Int2> {
protected:
    // GetParam is static and GoogleTest sets the parameter before it builds the fixture, so it can
    // be read here, while the base classes are still being constructed.
    MenuAdPlacement() : AdPlacement(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(WindowSizes, MenuAdPlacement,
                         testing::Values(Int2{1280, 720}, Int2{1024, 768}, Int2{2560, 1080}, Int2{3840, 2160}),
                         [](const testing::TestParamInfo<Int2>& size) {
                             // Gives names such as "1280x720", as GoogleTest accepts just letters,
                             // digits and underscores in a parameter's name.
                             return fmt::format("{}x{}", size.param.x, size.param.y);
                         });

// The gear is measured before consent, with no banner about, and again once the banner is up; the
// two positions must be exactly equal.
TEST_P(MenuAdPlacement, ThreadedTheGearStaysClearOfTheBannerAndTheTitle) {
    ASSERT_FALSE(IsBannerShown()) << "no banner before consent";
    const Rect home = ScreenRectOf("Settings");
    ASSERT_TRUE(app.AdvanceUntil([] { return Input::Get().IsModal(); }, 1)) << "the consent form";
    app.PressKey(Key::Enter);

    // Frame by frame, so that the first frame with the banner is the one looked at.
    ASSERT_TRUE(app.StepUntilReal([] { return IsBannerShown(); }));
    const Rect banner = ScreenRectOf("Frame");
    const Rect gear = ScreenRectOf("Settings");
    EXPECT_FALSE(Overlap(gear, banner)) << "gear at " << gear.position.x << ", banner from " << banner.position.x;
    EXPECT_FALSE(Overlap(gear, ScreenRectOf("Title")));

    EXPECT_EQ(gear.position, home.position) << "it sits below the banner's corner, so it need not move";

    // The banner keeps its size in pixels, and its words keep to it however large the screen.
    const SceneObject& inner = *Find("Frame")->FindDescendant("Inner");
    // The label's measured text must fit the inner panel in both width and height.
    const Vec2 words = inner.FindDescendant("Label")->Get<Text>()->Measure();
    EXPECT_TRUE(glm::all(glm::lessThanEqual(words, inner.Get<RectTransform>()->Size())))
        << words.x << " x " << words.y << " in " << inner.Get<RectTransform>()->Size().x;
}

// The banner is as many pixels wide on every screen, and its one line of text stays within its inner panel.
TEST_P(MenuAdPlacement, ThreadedTheBannersTextFitsInsideIt) {
    ASSERT_TRUE(app.AdvanceUntil([] { return Input::Get().IsModal(); }, 1)) << "the consent form";
    app.PressKey(Key::Enter);
    ASSERT_TRUE(app.StepUntilReal([] { return IsBannerShown(); }));
    const SceneObject* inner = Find("HouseBanner")->FindDescendant("Inner");
    ASSERT_NE(inner, nullptr);
    const Text* caption = inner->GetInChildren<Text>();
    ASSERT_NE(caption, nullptr);
    const Vec2 text = caption->Measure();
    const Vec2 room = inner->Get<RectTransform>()->Size();
    // Bounds the width from both sides: in a panel 300 wide the text must be more than 100 and at
    // most 300, so shrinking it to almost nothing would fail too.
    EXPECT_GT(text.x, room.x / 3) << "still readable";
    EXPECT_LE(text.x, room.x) << caption->text;
    EXPECT_LE(text.y, room.y);
}

TEST_F(AdPlacement, ThreadedTheHuntersRowStepsAsideOnTheFrameTheBannerAppearsAndBackOnTheFrameItGoes) {
    // A small window, where the banner takes half the canvas's width and any hunter's icon would reach under it.
    Screen::Get().size = {800, 600};
    ASSERT_TRUE(app.AdvanceUntil([] { return Input::Get().IsModal(); }, 1));
    // The first Enter accepts the consent form, the second starts the match from the menu.
    app.PressKey(Key::Enter);
    app.PressKey(Key::Enter);
    ASSERT_TRUE(app.AdvanceUntil([] { return State() == GameState::Hiding; }, 40));
    ASSERT_TRUE(IsBannerShown());
    const SceneObject& row = *Scene::Get().Find<Vantro::GameLoopUI>()->HunterLayoutGroup.Get();
    // Needed for the check below: none_of is true for an empty row, which would then count as
    // clear.
    ASSERT_FALSE(row.Children().empty()) << "the hunters have their icons";
    const BannerOffsetHandler& handler = *row.Get<BannerOffsetHandler>();
    // Measures the banner and the icons anew at each call, so it judges the layout of the latest
    // frame.
    const auto isClear = [&] {
        const Rect banner = ScreenRectOf("Frame");
        return std::ranges::none_of(row.Children(), [&](const SceneObject* icon) {
            return Overlap(icon->Get<RectTransform>()->ScreenRect(), banner);
        });
    };

    // A single step lies between each switch and its check, so a row that moves one frame late
    // fails. Without the banner the row must be exactly at its starting position; with it, the
    // icons need just be clear.
    AdManager::Instance()->ToggleBanner(false);
    app.Step();
    EXPECT_EQ(row.Get<RectTransform>()->anchoredPosition, handler.initialAnchoredPos) << "home on the frame it goes";
    AdManager::Instance()->ToggleBanner(true);
    app.Step();
    EXPECT_TRUE(isClear()) << "clear on the frame it comes back";
}

TEST_F(AdPlacement, ThreadedADueInterstitialWaitsUntilTheHiderClosesThePaintWindow) {
    ASSERT_TRUE(app.AdvanceUntil([] { return Input::Get().IsModal(); }, 1));
    app.PressKey(Key::Enter);
    app.PressKey(Key::Enter);
    ASSERT_TRUE(app.AdvanceUntil([] { return State() == GameState::Hiding; }, 40));
    ASSERT_TRUE(app.StepUntilReal([] { return AdService::Instance()->CanShowInterstitial(); }));
    // Makes sure that no countdown is under way yet, so that one seen later can be put down to the
    // cooldown set below.
    ASSERT_FALSE(AdManager::Instance()->IsCountingDown()) << Time::Now();
    app.PressKey(Key::E);
    ASSERT_NE(dynamic_cast<UI::PaintModeMenu*>(UI::UIManager::Instance()->GetCurrentWindow()), nullptr);

    AdManager& ads = *AdManager::Instance();
    // Makes the advertisement due at once. The three seconds that follow give it time to start its
    // countdown, which it must not do while the paint window is open.
    ads.interstitialCooldown = 0;
    app.Advance(3);
    EXPECT_FALSE(ads.IsCountingDown()) << "no countdown over the paint window";
    EXPECT_EQ(Scene::Get().Find<Content::HouseAdCard>(), nullptr);
    EXPECT_FALSE(Time::IsPaused());

    app.PressKey(Key::Escape);
    ASSERT_EQ(dynamic_cast<UI::PaintModeMenu*>(UI::UIManager::Instance()->GetCurrentWindow()), nullptr);
    // Closing the window is all that changed, and the countdown must follow within one second. It
    // pauses the game, so the card after it is awaited with StepUntilReal.
    EXPECT_TRUE(app.AdvanceUntil([&] { return ads.IsCountingDown(); }, 1)) << "the ad that waited comes next";
    EXPECT_TRUE(Time::IsPaused());
    EXPECT_TRUE(app.StepUntilReal([] { return Scene::Get().Find<Content::HouseAdCard>() != nullptr; }));
}

} // namespace
} // namespace Testing
