/*
 * Checks the help a player sees for the current role, state and input device. Each test builds the
 * level interface on a match stage, raises events on the stage's bus and steps the app before
 * reading the result. The hint is compared by fragments of its text, so its wording may change as
 * long as those words stay.
 */
#include "content/screens/LevelScreens.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UIManager.h"
#include "support/engine/TestApp.h"
#include "support/game/MatchStage.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

TEST(RoleHint, TheHidersHintDropsTheLobbyAdviceOnceTheLobbyIsOver) {
    TestApp app;
    MatchStage stage;
    UI::UIManager& manager = Content::BuildLevelUI();
    app.Step(2);
    SceneObject* hint = manager.Object().FindDescendant("HiderButtons");
    ASSERT_NE(hint, nullptr);
    // The label is kept for the whole test, so the hint must change this text in place rather than
    // replace the object.
    const Text* label = hint->GetInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text.find("platform"), std::string::npos) << label->text;

    for (const Vantro::GameState later : {Vantro::GameState::RolesAssigned, Vantro::GameState::Hiding,
                                          Vantro::GameState::Seeking, Vantro::GameState::GameOver}) {
        stage.Bus().OnGameStateChanged.Raise(later);
        app.Step();
        EXPECT_EQ(label->text.find("platform"), std::string::npos) << Vantro::ToString(later);
        EXPECT_NE(label->text.find("pose"), std::string::npos) << Vantro::ToString(later);
    }
    // Going back to the lobby proves that the text is rebuilt from the state and that the advice
    // is not simply cut off once.
    stage.Bus().OnGameStateChanged.Raise(Vantro::GameState::Lobby);
    app.Step();
    EXPECT_NE(label->text.find("platform"), std::string::npos);

    // A finger names the button instead of the key, and the mouse brings the key back.
    Input& input = Input::Get();
    input.Push(
        InputEvents::FingerChanged{.finger = 1, .phase = InputEvents::FingerChanged::Phase::Down, .position = {5, 5}});
    app.Step(2);
    // The platform advice is checked again right after, since a change of device must not lose
    // what the game state contributes.
    EXPECT_NE(label->text.find("tap Paint"), std::string::npos) << label->text;
    EXPECT_NE(label->text.find("platform"), std::string::npos);
    input.Push(
        InputEvents::FingerChanged{.finger = 1, .phase = InputEvents::FingerChanged::Phase::Up, .position = {5, 5}});
    input.Push(InputEvents::MouseMoved{.position = {9, 9}, .delta = {4, 4}});
    app.Step(2);
    EXPECT_NE(label->text.find("press E"), std::string::npos) << label->text;
}

TEST(RoleHint, OnlyTheHunterSeesACrosshairAndItMarksTheScreensMiddle) {
    // The size is fixed because the middle is compared exactly: half of 1600 x 900 is (800, 450).
    TestApp app({.size = {1600, 900}});
    MatchStage stage;
    UI::UIManager& manager = Content::BuildLevelUI();
    app.Step(2);
    SceneObject* crosshair = manager.Object().FindDescendant("Crosshair");
    ASSERT_NE(crosshair, nullptr);
    // Hunter comes last, so the crosshair is showing when its position is read below.
    for (const auto role : {Vantro::PlayerRole::Hider, Vantro::PlayerRole::Hunter}) {
        stage.Bus().OnRoleChanged.Raise(role);
        app.Step();
        EXPECT_EQ(crosshair->IsActiveInHierarchy(), role == Vantro::PlayerRole::Hunter);
    }
    EXPECT_EQ(crosshair->Get<RectTransform>()->ScreenRect().Center(), Vec2(800, 450));
    // Each image must let the pointer through, as a single one catching it would block the middle
    // of the screen.
    for (const Image* image : crosshair->GetAllInChildren<Image>())
        EXPECT_FALSE(image->raycastTarget) << "the look zone beneath takes the finger";
}

} // namespace
} // namespace Testing
