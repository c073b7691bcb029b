/*
 * Follows the pose window from opening to the event it raises. A match stage supplies the bus, the
 * level interface is built on top of it, and subscriptions record what the window sends. Keys go
 * through the app, while buttons are clicked by raising their event directly, so these tests do
 * not depend on where a card lies on screen.
 */
#include "content/characters/BodyAnimations.h"
#include "content/screens/LevelScreens.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/hider/SelectPoseMenu.h"
#include "game/ui/UIManager.h"
#include "support/engine/TestApp.h"
#include "support/game/MatchStage.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

bool PoseWindowIsOpen() {
    // Casting a null pointer gives null again, so having no current window counts as closed.
    return dynamic_cast<UI::SelectPoseMenu*>(UI::UIManager::Instance()->GetCurrentWindow()) != nullptr;
}

TEST(PoseWindow, OpensByKeyOrPadAndEachCardTakesItsPose) {
    TestApp app;
    MatchStage stage;
    Content::BuildLevelUI();
    std::vector<std::string> poses;
    const Subscription listening =
        stage.Bus().OnPoseSelected.Subscribe([&](const std::string& pose) { poses.push_back(pose); });
    int cleared = 0;
    const Subscription clearing = stage.Bus().OnPoseCleared.Subscribe([&] { ++cleared; });
    app.Step(2);
    ASSERT_FALSE(PoseWindowIsOpen());

    app.PressKey(Key::G);
    ASSERT_TRUE(PoseWindowIsOpen());
    // Fetched once and used again after the window has closed and reopened, so closing must hide
    // this object and not destroy it.
    SceneObject& window = UI::UIManager::Instance()->GetCurrentWindow()->Object();
    // A card for every pose, each with its picture.
    for (const Content::PoseShape& shape : Content::PoseShapes()) {
        SceneObject* card = window.FindDescendant(fmt::format("Pose_{}", shape.pose));
        ASSERT_NE(card, nullptr) << shape.pose;
        const Image* picture = card->FindDescendant("Picture")->Get<Image>();
        ASSERT_TRUE(picture && picture->sprite && picture->sprite->texture);
        const Bitmap& pixels = picture->sprite->texture->Pixels();
        // Counts pixels that are not fully transparent, since a blank picture would still have a
        // sprite and a texture.
        const auto drawn = std::count_if(pixels.pixels.begin(), pixels.pixels.end(), [](Color32 p) { return p.a > 0; });
        EXPECT_GT(drawn, 300) << shape.pose;
    }
    window.FindDescendant("Pose_Pose4")->Get<Button>()->OnClick.Raise();
    EXPECT_THAT(poses, testing::ElementsAre("Pose4"));
    EXPECT_FALSE(PoseWindowIsOpen());

    app.PressKey(Key::PadY);
    ASSERT_TRUE(PoseWindowIsOpen());
    // Standing up raises its own event and closes the window, as picking a pose does.
    window.FindDescendant("StandUp")->Get<Button>()->OnClick.Raise();
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(PoseWindowIsOpen());

    app.PressKey(Key::G);
    app.PressKey(Key::Escape);
    EXPECT_FALSE(PoseWindowIsOpen());
    // Still one entry: neither standing up nor leaving with Escape may select a pose.
    EXPECT_EQ(poses.size(), 1U);
}

TEST(PoseWindow, ItsButtonIsTheHidersOnly) {
    TestApp app;
    MatchStage stage;
    UI::UIManager& manager = Content::BuildLevelUI();
    app.Step(2);
    SceneObject* open = manager.Object().FindDescendant("Poses");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->IsActiveInHierarchy());
    // The button was visible before any role was raised, so the interface starts out as a hider's.
    // Going to hunter and back shows that the button is hidden and not removed.
    stage.Bus().OnRoleChanged.Raise(Vantro::PlayerRole::Hunter);
    app.Step();
    EXPECT_FALSE(open->IsActiveInHierarchy());
    stage.Bus().OnRoleChanged.Raise(Vantro::PlayerRole::Hider);
    app.Step();
    EXPECT_TRUE(open->IsActiveInHierarchy());
}

} // namespace
} // namespace Testing
