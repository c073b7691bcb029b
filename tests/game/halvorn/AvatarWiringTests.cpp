/*
 * Puts two capsule avatars, a role manager and a window manager into one world and checks what
 * passes between them: the climb-down button, a catch, the end of a match and placement. The
 * fixture links the pieces, makes the hider the active avatar and opens the match controls. Tests
 * then act through keys, role calls or bus events and read the outcome from the button, the body
 * or the camera target.
 */
#include "game/halvorn/ThirdPersonController.h"
#include "game/hunter/FirstPersonController.h"
#include "game/match/AvatarPlacement.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/SettingMenu.h"
#include "game/ui/UIManager.h"
#include "support/engine/Matchers.h"
#include "support/game/CharacterWorld.h"
#include "support/game/MatchStage.h"

namespace Testing {
namespace {

using Halvorn::ThirdPersonController;
using Vantro::PlayerRole;

/// The bus, the window manager with the match controls, and the human's two capsule avatars on a floor.
class AvatarWiringTest : public testing::Test {
protected:
    void SetUp() override {
        Floor();
        hider = BuildBody("Hider");
        ThirdPersonController& third = hider.object->Add<ThirdPersonController>();
        third.GroundLayers = WorldLayers;
        third.WallLayers = WorldLayers;
        third.CameraFollowTarget = *hider.cameraTarget;
        hunter = BuildBody("Hunter", {10, 0, 0});
        FirstPersonController& first = hunter.object->Add<FirstPersonController>();
        first.GroundLayers = WorldLayers;
        first.WallLayer = WorldLayers;

        // The root stays inactive until its windows, the button and the default window are linked,
        // so that nothing starts half wired.
        SceneObject& ui = SceneObject::CreateInactive("UI");
        menu = ui.AddChild("Gameplay").Add<UI::GameplayMenu>();
        menu->crouchButton = menu->Object().AddChild("ClimbDown");
        ui.AddChild("Settings").Add<UI::SettingMenu>();
        ui.Add<UI::UIManager>().defaultWindow = menu.Get();
        ui.SetActive(true);

        roles = stage.AddRoles();
        roles->hiderPlayer = *hider.object;
        roles->hunterPlayer = *hunter.object;
        hunter.object->SetActive(false);
        hider.object->SetActive(true);
        app.Step(2);
        UI::UIManager::Instance()->OpenWindow<UI::GameplayMenu>();
    }

    bool ClimbButtonShown() const { return menu->crouchButton->IsActiveSelf(); }

    TestApp app;
    MatchStage stage;
    Body hider;
    Body hunter;
    Handle<UI::GameplayMenu> menu;
    Handle<Vantro::PlayerRoleManager> roles;
};

TEST_F(AvatarWiringTest, TheClimbDownButtonShowsTheCurrentAvatarsStateAfterAHiddenMenuOrARoleChange) {
    UI::UIManager::Instance()->OpenWindow<UI::SettingMenu>();
    // The wall goes up while the settings cover the match controls, so the change to climbing
    // happens behind their back. The button must be brought up to date when the menu returns.
    WallAt(0.5F);
    app.Step(3);
    ASSERT_TRUE(hider.object->Get<ThirdPersonController>()->IsClimbing());
    UI::UIManager::Instance()->CloseCurrentWindow();
    EXPECT_TRUE(ClimbButtonShown()) << "it began climbing while the settings were open";

    // No frame is stepped between the role changes, so SetRole itself has to refresh the button
    // from the new avatar's state.
    roles->SetRole(PlayerRole::Hunter);
    EXPECT_FALSE(ClimbButtonShown()) << "the hunter on open ground is not climbing";
    roles->SetRole(PlayerRole::Hider);
    EXPECT_TRUE(ClimbButtonShown());
}

TEST_F(AvatarWiringTest, ACaughtHiderStopsAndComesBackWholeAsTheHunter) {
    SetKey(Key::W, true);
    app.Step(10);
    roles->CatchLocalPlayer();
    // W is still held here. The position is taken right after the catch, before another frame
    // runs, so the next 30 frames would show a single further step.
    const Vec3 at = hider.Position();
    app.Step(30);
    EXPECT_THAT(hider.Position(), IsNear(at, 1e-4F));
    app.Advance(Vantro::PlayerRoleManager::CatchConversionDelay);
    EXPECT_EQ(roles->currentRole, PlayerRole::Hunter);
    // Checked on the hider although the role is now Hunter: whatever held it still during the
    // catch must not outlast the conversion.
    EXPECT_TRUE(hider.object->Get<ThirdPersonController>()->IsEnabled());
}

TEST_F(AvatarWiringTest, AfterAHidersWinTheSurvivorStandsStillWhateverIsHeld) {
    SetKey(Key::W, true);
    SetKey(Key::Space, true);
    app.Step(5);
    stage.Bus().OnGameOver.Raise(false);
    // It slows to a stop within a moment.
    app.Advance(1);
    const Vec3 at = hider.Position();
    // Releasing and pressing Space again makes a new press after the end of the match, and D a new
    // direction. The held W alone would not cover either.
    SetKey(Key::Space, false);
    app.Step();
    SetKey(Key::Space, true);
    SetKey(Key::D, true);
    app.Advance(1.5F);
    EXPECT_THAT(hider.Position(), IsNear(at, 1e-3F)) << "neither a fresh jump nor new keys move it";
}

TEST_F(AvatarWiringTest, APlacedHiderLooksTheWayItsSpawnPointFaces) {
    app.Step();
    Vantro::PlaceAvatar(*hider.object, {3, 0, 3}, FromEuler({0, 90, 0}));
    app.Step();
    // DeltaAngle compares on the circle, so a yaw of 450 or -270 would also count as 90.
    EXPECT_NEAR(DeltaAngle(ToEuler(hider.cameraTarget->Rotation()).y, 90), 0, 0.01F);
}

} // namespace
} // namespace Testing
