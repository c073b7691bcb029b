/*
 * Tests the window manager's stack: what opening and closing do to the windows, to the cursor, and
 * to requests made when the match no longer allows them. WindowScene builds a manager over four
 * windows, and the tests open windows by type and ask which are shown. The manager hides its
 * windows when the scene is activated and opens a default only when it starts, one step later. The
 * top of the stack is the one window shown.
 */
#include "engine/input/Input.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/SettingMenu.h"
#include "game/ui/UIManager.h"
#include "support/engine/TestApp.h"
#include "support/game/MatchStage.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using UI::GameplayMenu;
using UI::LoadingWindow;
using UI::SettingMenu;
using UI::UIManager;
using UI::UIWindow;

/// Counts what the manager does to it.
class ProbeWindow : public UIWindow {
public:
    // Counted through the hooks, so a needless repeat of show or hide is noticed even when the
    // visible state ends up the same.
    int shows = 0;
    int hides = 0;

protected:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};

class PanelWindow final : public ProbeWindow {};

/// A manager with a gameplay menu, a settings window, a loading window and a probe panel.
struct WindowScene {
    Handle<UIManager> manager;
    Handle<GameplayMenu> gameplay;
    Handle<SettingMenu> settings;
    Handle<LoadingWindow> loading;
    Handle<PanelWindow> panel;

    // Activation comes last, because that is when the manager hides its windows; they all have to
    // exist by then, and the default has to be set before the manager starts.
    explicit WindowScene(bool withDefault = false) {
        SceneObject& root = SceneObject::CreateInactive("UI");
        gameplay = root.AddChild("Gameplay").Add<GameplayMenu>();
        settings = root.AddChild("Settings").Add<SettingMenu>();
        loading = root.AddChild("Loading").Add<LoadingWindow>();
        panel = root.AddChild("Panel").Add<PanelWindow>();
        manager = root.Add<UIManager>();
        if (withDefault)
            manager->defaultWindow = gameplay.Get();
        root.SetActive(true);
    }

    // The result follows the fixed order of this list, not the order of opening, which matters
    // when it is compared element by element.
    std::vector<UIWindow*> Shown() const {
        std::vector<UIWindow*> shown;
        for (UIWindow* window : std::initializer_list<UIWindow*>{gameplay, settings, loading, panel})
            if (window->IsShown())
                shown.push_back(window);
        return shown;
    }
};

TEST(UIManager, HidesEveryWindowAtSetUpAndOpensTheDefaultWhenItStarts) {
    TestApp app;
    WindowScene scene(true);
    // Set-up alone opens nothing, not even the default; that waits for the step below.
    EXPECT_THAT(scene.Shown(), testing::IsEmpty());
    EXPECT_EQ(scene.panel->Object().Get<CanvasGroup>()->alpha, 0);

    app.Step();
    EXPECT_EQ(scene.manager->GetCurrentWindow(), scene.gameplay.Get());
    EXPECT_THAT(scene.Shown(), testing::ElementsAre(scene.gameplay.Get()));
}

TEST(UIManager, ShowsOneWindowAtATimeThroughItsStack) {
    TestApp app;
    WindowScene scene;
    UIManager& manager = *scene.manager;
    PanelWindow& panel = *scene.panel;
    // Set-up already hides the panel, so later hides are compared with this count and not with
    // zero.
    const int hidesAtSetUp = panel.hides;

    EXPECT_EQ(manager.OpenWindow<PanelWindow>(), &panel);
    EXPECT_EQ(manager.OpenWindow<PanelWindow>(), &panel) << "the window on top comes back unchanged";
    EXPECT_EQ(panel.shows, 1);
    EXPECT_EQ(panel.hides, hidesAtSetUp);
    const CanvasGroup& group = *panel.Object().Get<CanvasGroup>();
    EXPECT_TRUE(group.interactable && group.blocksRaycasts && group.alpha == 1);

    // A window lower in the stack is pushed again and so sits in two places.
    manager.OpenWindow<SettingMenu>();
    manager.OpenWindow<PanelWindow>();
    EXPECT_THAT(scene.Shown(), testing::ElementsAre(&panel));
    manager.CloseCurrentWindow();
    EXPECT_THAT(scene.Shown(), testing::ElementsAre(scene.settings.Get()));
    manager.CloseCurrentWindow();
    EXPECT_EQ(manager.GetCurrentWindow(), &panel);

    manager.CloseAllWindows();
    EXPECT_EQ(manager.GetCurrentWindow(), nullptr);
    EXPECT_THAT(scene.Shown(), testing::IsEmpty());
    // Closing with an empty stack has to do nothing and leave no current window.
    manager.CloseCurrentWindow();
    EXPECT_EQ(manager.GetCurrentWindow(), nullptr);
}

// Windows are looked up by type, so a second one of the same type cannot be reached. It still has
// to be hidden at set-up, or it would stay on screen with no way to close it.
TEST(UIManager, OnlyTheFirstWindowOfATypeIsEverOpened) {
    TestApp app;
    SceneObject& root = SceneObject::CreateInactive("UI");
    PanelWindow& first = root.AddChild("First").Add<PanelWindow>();
    SceneObject& second = root.AddChild("Second");
    second.Add<PanelWindow>();
    UIManager& manager = root.Add<UIManager>();
    root.SetActive(true);

    EXPECT_FALSE(second.IsActiveSelf());
    EXPECT_EQ(manager.OpenWindow<PanelWindow>(), &first);
    EXPECT_FALSE(second.IsActiveSelf());
    EXPECT_EQ(manager.OpenWindow<LoadingWindow>(), nullptr) << "no window of that type";
}

TEST(UIManager, FreesTheCursorForPanelsAndLocksItOverTheGameplayMenuUnlessTouchIsUsed) {
    TestApp app;
    WindowScene scene;
    Input& input = Input::Get();

    scene.manager->OpenWindow<SettingMenu>();
    EXPECT_TRUE(input.cursorVisible);
    EXPECT_FALSE(input.cursorLocked);
    scene.manager->OpenWindow<GameplayMenu>();
    EXPECT_FALSE(input.cursorVisible);
    EXPECT_TRUE(input.cursorLocked);
    // With no window left the cursor returns to its locked state, as it is during play.
    scene.manager->CloseAllWindows();
    EXPECT_TRUE(input.cursorLocked);

    // A finger going down is enough for the platform to count as touch-based from the next step
    // on.
    input.Push(InputEvents::FingerChanged{.finger = 1, .phase = InputEvents::FingerChanged::Phase::Down});
    app.Step();
    ASSERT_TRUE(UIManager::IsTouchBasedPlatform());
    scene.manager->OpenWindow<GameplayMenu>();
    // On touch the cursor is hidden but not locked, unlike with the mouse above.
    EXPECT_FALSE(input.cursorVisible);
    EXPECT_FALSE(input.cursorLocked);
}

TEST(UIManager, WhileTheHumanIsCaughtOrTheMatchIsOverOnlyTheControlsAndSettingsOpen) {
    for (const bool caught : {true, false}) {
        SCOPED_TRACE(caught ? "caught" : "game over");
        // A fresh app for each round, so the caught flag of the first cannot leak into the
        // game-over round.
        TestApp app;
        MatchStage stage;
        Vantro::GameLoopManager& loop = stage.AddMatch();
        WindowScene scene;
        // Lets the match and the manager start before either condition is set.
        app.Step();
        if (caught)
            Vantro::PlayerRoleManager::Instance()->IsCaught = true;
        else
            loop.EndGame(true);

        // A refused request returns null, just as one for a type that does not exist; the two
        // windows allowed below still come back as usual.
        EXPECT_EQ(scene.manager->OpenWindow<LoadingWindow>(), nullptr);
        EXPECT_EQ(scene.manager->OpenWindow<PanelWindow>(), nullptr);
        EXPECT_EQ(scene.manager->OpenWindow<GameplayMenu>(), scene.gameplay.Get());
        EXPECT_EQ(scene.manager->OpenWindow<SettingMenu>(), scene.settings.Get());
    }
}

} // namespace
} // namespace Testing
