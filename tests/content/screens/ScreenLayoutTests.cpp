#include "content/screens/LevelScreens.h"
#include "content/screens/MainMenuScreen.h"
#include "engine/core/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/GameLoopUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWindow.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

#include <optional>

namespace Testing {
namespace {

/// The smallest side a finger can be asked to press at 720p, in pixels.
constexpr float MinTouchTarget = 48;

struct Layout {
    std::string name;
    Int2 size;
};

std::string Describe(const Rect& rect) {
    return fmt::format(" at ({}, {}) sized {} x {}", rect.position.x, rect.position.y, rect.size.x, rect.size.y);
}

bool Within(const Rect& inner, const Rect& outer) {
    return glm::all(glm::greaterThanEqual(inner.position, outer.position)) &&
           glm::all(glm::lessThanEqual(inner.Max(), outer.Max()));
}

bool Overlap(const Rect& a, const Rect& b) {
    return glm::all(glm::lessThan(a.position, b.Max())) && glm::all(glm::lessThan(b.position, a.Max()));
}

/// Every button of every window, each window shown in turn: on screen, large enough for a finger at 720p, and clear
/// of the other buttons of its window.
void CheckWindows(TestApp& app, const std::string& screen, Int2 size) {
    const Rect screenRect{{0, 0}, Vec2{size}};
    const float scale = float(size.y) / 720;
    UI::UIManager& manager = *UI::UIManager::Instance();
    for (UI::UIWindow* window : manager.Object().GetAllInChildren<UI::UIWindow>(Inactive::Include)) {
        manager.OpenWindowByReference(window);
        app.Step();
        std::vector<std::pair<std::string, Rect>> placed;
        for (Button* button : window->Object().GetAllInChildren<Button>()) {
            const Rect rect = button->Object().Get<RectTransform>()->ScreenRect();
            const std::string where = fmt::format("{} {} {}", screen, window->Object().Name(), button->Object().Name());
            EXPECT_TRUE(Within(rect, screenRect)) << where << Describe(rect);
            EXPECT_GE(std::min(rect.size.x, rect.size.y), MinTouchTarget * std::min(scale, 1.0F)) << where;
            for (const auto& [other, otherRect] : placed)
                EXPECT_FALSE(Overlap(rect, otherRect)) << where << " overlaps " << other;
            placed.emplace_back(button->Object().Name(), rect);
        }
    }
}

TEST(ScreenLayout, EveryButtonStaysOnScreenAndFingerSizedFromFourThirdsToUltraWide) {
    for (const Layout& layout : std::vector<Layout>{{"4:3", {1024, 768}},
                                                    {"720p", {1280, 720}},
                                                    {"21:9", {2560, 1080}},
                                                    {"4K", {3840, 2160}},
                                                    {"phone", {2400, 1080}}}) {
        SCOPED_TRACE(layout.name);
        for (const bool level : {false, true}) {
            TestApp app({.size = layout.size});
            if (level)
                Content::BuildLevelUI();
            else
                Content::BuildMainMenuScreen();
            app.Step();
            CheckWindows(app, level ? "level" : "menu", layout.size);
        }
    }
}

// Every place but one can go to the hunters, and their row shares the top of the screen with the clock and, at its
// right, the banner: the ad service asks for one 320 pixels wide, and the row keeps 20 canvas units from it.
TEST(ScreenLayout, AFullHuntersRowStaysBesideTheClockAndClearOfTheBanner) {
    constexpr float BannerLeft = 1280 - 320 - 20;
    TestApp app({.size = {1280, 720}});
    Content::BuildLevelUI();
    app.Step();
    Vantro::GameLoopUI& hud = *Scene::Get().Find<Vantro::GameLoopUI>();
    const Rect clock = hud.TimerText->Object().Parent()->Get<RectTransform>()->ScreenRect();
    for (int count = 1; count <= 5; ++count) {
        SceneObject& icon = hud.HunterAvatarTemplate();
        icon.SetParent(hud.HunterLayoutGroup.Get());
        icon.SetActive(true);
        app.Step();
        std::optional<float> previous;
        for (const SceneObject* each : hud.HunterLayoutGroup->Children()) {
            const Rect rect = each->Get<RectTransform>()->ScreenRect();
            if (previous) {
                EXPECT_GE(rect.position.x - *previous, rect.size.x / 3) << count << " icons: each shows";
            }
            EXPECT_GT(rect.position.x, clock.Max().x) << count << " icons" << Describe(rect);
            EXPECT_LE(rect.Max().x, BannerLeft + 0.01F) << count << " icons" << Describe(rect);
            previous = rect.position.x;
        }
    }
}

TEST(ScreenLayout, AWindowThatWasMinimisedComesBackWhole) {
    TestApp app({.size = {1, 1}});
    Content::BuildLevelUI();
    app.Step(3);
    Screen::Get().size = {1600, 900};
    app.Step();
    CheckWindows(app, "level", {1600, 900});
}

} // namespace
} // namespace Testing
