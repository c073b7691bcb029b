/*
 * Drives the pose window and the whistle component and checks what they leave behind: events on
 * the match bus, the manager's current window, and the static analytics counters. PoseWindowScene
 * opens the pose window over a second one, so closing it shows up as a change of current window.
 * Whistler builds a character whose sound source reports the clips it plays. The counters are
 * static and can carry a value from earlier tests, so each test reads them first and compares
 * against that baseline.
 */
#include "engine/audio/AudioSource.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/hider/SelectPoseMenu.h"
#include "game/hider/WhistleController.h"
#include "game/ui/UIManager.h"
#include "support/engine/TestApp.h"
#include "support/game/MatchStage.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::Analytics::GameAnalyticsEvents;

class UnderWindow final : public UI::UIWindow {};

/// A window manager with the pose window open over another one.
struct PoseWindowScene {
    Handle<UI::UIManager> manager;
    Handle<UI::SelectPoseMenu> menu;

    PoseWindowScene() {
        SceneObject& root = SceneObject::CreateInactive("UI");
        root.Add<RectTransform>();
        root.AddChild("Under").Add<UnderWindow>();
        menu = root.AddChild("Poses").Add<UI::SelectPoseMenu>();
        manager = root.Add<UI::UIManager>();
        // Activation waits until the tree is complete, so the manager wakes with both windows
        // already below it.
        root.SetActive(true);
        manager->OpenWindow<UnderWindow>();
        // Opened second, so it is the current window and UnderWindow is what closing it must
        // uncover.
        manager->OpenWindow<UI::SelectPoseMenu>();
    }

    bool IsOpen() const { return manager->GetCurrentWindow() == menu.Get(); }
};

TEST(SelectPoseMenu, AnnouncesThePoseCountsItAndCloses) {
    TestApp app;
    MatchStage stage;
    PoseWindowScene scene;
    std::vector<std::string> poses;
    int cleared = 0;
    const Subscription selected =
        stage.Bus().OnPoseSelected.Subscribe([&](const std::string& pose) { poses.push_back(pose); });
    const Subscription clears = stage.Bus().OnPoseCleared.Subscribe([&] { ++cleared; });
    const int counted = GameAnalyticsEvents::MatchPoseChanges;

    scene.menu->SelectPose("Pose2");
    EXPECT_THAT(poses, testing::ElementsAre("Pose2"));
    EXPECT_FALSE(scene.IsOpen());
    EXPECT_NE(dynamic_cast<UnderWindow*>(scene.manager->GetCurrentWindow()), nullptr);

    // Selecting has closed the window, so it is reopened; otherwise the next IsOpen check would
    // pass without ClearPose doing anything.
    scene.manager->OpenWindow<UI::SelectPoseMenu>();
    scene.menu->ClearPose();
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(scene.IsOpen());
    // One for the selection and one for the clearing, which counts as a pose change too.
    EXPECT_EQ(GameAnalyticsEvents::MatchPoseChanges, counted + 2);

    scene.manager->OpenWindow<UI::SelectPoseMenu>();
    scene.menu->OnCloseButtonClicked();
    EXPECT_FALSE(scene.IsOpen());
    // Still two: leaving by the close button changes no pose.
    EXPECT_EQ(GameAnalyticsEvents::MatchPoseChanges, counted + 2);
}

TEST(SelectPoseMenu, DoesNothingWithoutTheBus) {
    TestApp app;
    // With no MatchStage there is no bus to announce on, so both calls must leave the window open
    // and the counter alone.
    PoseWindowScene scene;
    const int counted = GameAnalyticsEvents::MatchPoseChanges;
    scene.menu->SelectPose("Pose1");
    scene.menu->ClearPose();
    EXPECT_TRUE(scene.IsOpen());
    EXPECT_EQ(GameAnalyticsEvents::MatchPoseChanges, counted);
}

/// A character with its sound source on a child and its whistle on the root, and the whistles it plays.
struct Whistler {
    Handle<SceneObject> root;
    Handle<Halvorn::HalvornInputs> inputs;
    Handle<Vantro::WhistleController> whistle;
    int played = 0;
    Subscription listener;

    Whistler(std::string name, Vec3 position) {
        SceneObject& object = SceneObject::CreateInactive(std::move(name));
        object.SetPosition(position);
        auto& sounds = object.AddChild("Sounds").Add<Vantro::Audio::LocalAudioSource>();
        sounds.whistleClip = std::make_shared<AudioClip>(std::vector<float>(800), 8000);
        inputs = object.Add<Halvorn::HalvornInputs>();
        whistle = object.Add<Vantro::WhistleController>();
        object.SetActive(true);
        root = object;
        // The callback holds `this`, so a Whistler has to stay where it was constructed; copying
        // or moving it would leave the count going to the old object.
        listener = sounds.audioSource->OnPlayed.Subscribe([this](const AudioClipPtr&, float) { ++played; });
    }
};

TEST(WhistleController, EveryRequestWhistlesAndOnlyTheHumanHiderIsCounted) {
    TestApp app;
    MatchStage stage;
    Vantro::PlayerRoleManager& roles = stage.AddRoles();
    Whistler human{"Hider", {1, 0, 2}};
    Whistler other{"Decoy", {-4, 0, 0}};
    // This assignment is what sets the two apart: both whistle, but the analytics count follows
    // the role manager's hider.
    roles.hiderPlayer = human.root;
    std::vector<Vec3> heard;
    const Subscription hearing = stage.Bus().OnWhistle.Subscribe([&](Vec3 where) { heard.push_back(where); });
    app.Step();
    const int counted = GameAnalyticsEvents::MatchWhistles;

    // The button's request reaches every whistle; a whistle input in the same frame whistles again, once.
    stage.Bus().OnWhistleRequested.Raise();
    human.inputs->whistle = true;
    // Two frames, so an input that was not cleared by the first would whistle again in the second
    // and make three plays instead of two.
    app.Step(2);
    EXPECT_FALSE(human.inputs->whistle);
    EXPECT_EQ(human.played, 2);
    EXPECT_EQ(other.played, 1);
    EXPECT_EQ(GameAnalyticsEvents::MatchWhistles, counted + 2);
    // Three whistles are heard in no promised order, so they are counted by position.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Vec3{1, 0, 2}), 2);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Vec3{-4, 0, 0}), 1);
}

} // namespace
} // namespace Testing
