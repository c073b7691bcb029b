/*
 * Checks how input reaches an avatar's HalvornInputs, first by direct calls, then from keys, wheel
 * and sticks, and last through the canvas bridge that on-screen controls write to. HalvornInputs
 * is the shared state in the middle: writers set its move, look and zoom values and its press and
 * held flags, and the tests read them back. Device input needs a stepped frame to arrive, while
 * direct and bridge calls take effect at once. The last test follows the cursor lock through
 * window and focus changes.
 */
#include "engine/core/Preferences.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/MobileDisableAutoSwitchControls.h"
#include "game/halvorn/UICanvasControllerInput.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/SettingMenu.h"
#include "game/ui/UIManager.h"
#include "support/engine/Matchers.h"
#include "support/game/CharacterWorld.h"
#include "support/game/MatchStage.h"

namespace Testing {
namespace {

using Halvorn::ControlScheme;
using Halvorn::HalvornInputs;
using Halvorn::UICanvasControllerInput;

// Puts the input state on an object with no devices, so the test's own calls are what writes to
// it. The object is created in the scene, so callers set up a TestApp first.
HalvornInputs& Inputs() {
    return SceneObject::Create("Inputs").Add<HalvornInputs>();
}

TEST(HalvornInputs, MoveIsShortenedToUnitLengthAndZeroWhileMovementIsOff) {
    TestApp app;
    HalvornInputs& inputs = Inputs();
    // (3, 4) has length 5 and becomes (0.6, 0.8). (0.3, 0.4) has length 0.5 and is kept, not
    // stretched to 1, so a half-pushed stick stays half pushed.
    const std::pair<Vec2, Vec2> cases[] = {{{3, 4}, {0.6F, 0.8F}}, {{0.3F, 0.4F}, {0.3F, 0.4F}}, {{0, -1}, {0, -1}}};
    for (const auto& [given, stored] : cases) {
        inputs.MoveInput(given);
        EXPECT_THAT(inputs.move, IsNear(stored, 1e-6F));
    }
    // move still holds (0, -1) from the last case, so reading zero afterwards shows that the call
    // overwrites the old value instead of being ignored.
    inputs.disableMovement = true;
    inputs.MoveInput({0.3F, 0.4F});
    EXPECT_EQ(inputs.move, Vec2{});
    inputs.JumpInput(true);
    EXPECT_FALSE(inputs.jump);
}

TEST(HalvornInputs, LookFollowsTheSensitivityPreferenceAndDeviceLookCanBeSwitchedOff) {
    TestApp app;
    HalvornInputs& inputs = Inputs();
    inputs.LookInput({10, 0});
    EXPECT_EQ(inputs.look, (Vec2{10, 0}));
    // The same input of 10 now gives 20, so a changed preference counts from the next call on,
    // without rebuilding the component.
    Preferences::Get().SetFloat(HalvornInputs::SensitivityKey, 0.7F);
    inputs.LookInput({10, 0});
    EXPECT_THAT(inputs.look, IsNear(Vec2{20, 0}, 1e-5F));

    // OnLook is the path the switch closes. The 20 from before stays, so device input is dropped,
    // not turned into a zero look.
    inputs.cursorInputForLook = false;
    inputs.OnLook({5, 5});
    EXPECT_THAT(inputs.look, IsNear(Vec2{20, 0}, 1e-5F));
}

TEST(HalvornInputs, TheDevicesDeliverTheirActionsAndFollowTheLastDeviceUnlessPinned) {
    TestApp app;
    Body body = BuildBody("Hider");
    body.object->SetActive(true);
    app.Step();
    Input::Get().Push(InputEvents::WheelTurned{1});
    SetKey(Key::W, true);
    SetKey(Key::D, true);
    app.Step();
    EXPECT_FLOAT_EQ(body.inputs->zoom, 120) << "a wheel notch";
    // W and D together give (1, 1) of length √2, shortened to 0.7071 on both axes, so walking
    // diagonally is no faster.
    EXPECT_THAT(body.inputs->move, IsNear(Vec2{0.7071068F, 0.7071068F}, 1e-5F));
    EXPECT_TRUE(body.devices->IsCurrent(ControlScheme::KeyboardMouse));

    // W and D are never released. A move of exactly (0, -1) shows that keys held on the scheme
    // that lost control no longer mix in.
    SetStick(InputEvents::StickMoved::Side::Left, {0, -1});
    app.Step();
    EXPECT_TRUE(body.devices->IsCurrent(ControlScheme::Gamepad));
    EXPECT_THAT(body.inputs->move, IsNear(Vec2{0, -1}, 1e-5F));
    SetKey(Key::PadUp, true);
    SetStick(InputEvents::StickMoved::Side::Right, {0, 1});
    app.Step();
    // A held d-pad zooms at a rate, so the value is scaled by the frame time, unlike the fixed
    // amount of a wheel notch.
    EXPECT_NEAR(body.inputs->zoom, body.devices->dpadZoomRate * app.frameTime, 1e-4F) << "the d-pad zooms in";
    EXPECT_NEAR(body.inputs->look.y, -body.devices->stickLookGain, 1e-3F) << "the stick pushed up looks up";

    // Pinned, as on a phone: a key no longer switches it.
    MobileDisableAutoSwitchControls& pin = body.object->Add<MobileDisableAutoSwitchControls>();
    pin.playerInput = *body.devices;
    // The pin gets a frame to take hold before the key that would otherwise switch the scheme.
    app.Step();
    SetKey(Key::A, true);
    app.Step();
    EXPECT_TRUE(body.devices->IsCurrent(ControlScheme::Gamepad));
}

TEST(HalvornInputs, HeldValuesAreSentAgainWhenAnAvatarComesBack) {
    TestApp app;
    Body body = BuildBody("Hider");
    body.object->SetActive(true);
    SetKey(Key::W, true);
    app.Step();
    body.object->SetActive(false);
    app.Step();
    // Cleared by hand so that the (0, 1) below has to be sent anew. W stays down throughout, so no
    // key change could bring it back.
    body.inputs->move = {};
    body.object->SetActive(true);
    app.Step();
    EXPECT_EQ(body.inputs->move, (Vec2{0, 1}));
}

/// The bus, the two avatars, a bridge and a window manager with the match controls and the settings window.
class BridgeTest : public testing::Test {
protected:
    void SetUp() override {
        hider = BuildBody("Hider");
        hunter = BuildBody("Hunter");
        bot = BuildBody("Bot");
        bot.devices->SetEnabled(false);
        SceneObject& ui = SceneObject::CreateInactive("UI");
        gameplay = ui.AddChild("Gameplay").Add<UI::GameplayMenu>();
        settings = ui.AddChild("Settings").Add<UI::SettingMenu>();
        ui.Add<UI::UIManager>();
        bridge = ui.Add<UICanvasControllerInput>();
        // The UI goes active before the roles are added and the avatars assigned, so the bridge
        // has to pick up the hider's inputs afterwards. The first test asserts that it did.
        ui.SetActive(true);
        roles = stage.AddRoles();
        roles->hiderPlayer = *hider.object;
        roles->hunterPlayer = *hunter.object;
        bot.object->SetActive(true);
        app.Step(2);
    }

    TestApp app;
    MatchStage stage;
    Body hider;
    Body hunter;
    Body bot;
    Handle<UI::GameplayMenu> gameplay;
    Handle<UI::SettingMenu> settings;
    Handle<UICanvasControllerInput> bridge;
    Handle<Vantro::PlayerRoleManager> roles;
};

TEST_F(BridgeTest, TheEntryPointsWriteToTheAvatarOfTheCurrentRole) {
    ASSERT_EQ(bridge->halvornInputs, hider.inputs);
    bridge->VirtualMoveInput({0, 2});
    // The (0, 2) arrives with length 1, so the bridge's movement obeys the same limit as the
    // devices.
    EXPECT_EQ(hider.inputs->move, (Vec2{0, 1}));

    roles->SetRole(Vantro::PlayerRole::Hunter);
    EXPECT_EQ(bridge->halvornInputs, hunter.inputs);
    bridge->VirtualJumpInput(true);
    bridge->VirtualFireHeldInput(true);
    bridge->VirtualCrouchInput(true);
    bridge->VirtualZoomInput(3);
    // A press sets two flags: the held one lasts until the release, the other marks the press
    // itself and can be cleared on its own, as is done with fire below.
    EXPECT_TRUE(hunter.inputs->jumpHeld && hunter.inputs->jump);
    EXPECT_TRUE(hunter.inputs->fireHeld && hunter.inputs->fire);
    EXPECT_TRUE(hunter.inputs->crouchHeld && hunter.inputs->crouch);
    EXPECT_FLOAT_EQ(hunter.inputs->zoom, 3);
    EXPECT_FALSE(hider.inputs->jumpHeld);

    hunter.inputs->fire = false;
    bridge->VirtualFireHeldInput(false);
    EXPECT_FALSE(hunter.inputs->fireHeld);
    EXPECT_FALSE(hunter.inputs->fire) << "a release does not fire";
    // Set again to stand for a press not yet acted on. If the release cleared it, a tap shorter
    // than a frame would be lost.
    hunter.inputs->fire = true;
    bridge->VirtualFireHeldInput(false);
    EXPECT_TRUE(hunter.inputs->fire) << "nor does it take back a shot";

    hunter.inputs->disableMovement = true;
    // jump is still set from the earlier press, as no frame has run. With movement off, the
    // release and new press must leave it false while the held flag follows the button.
    bridge->VirtualJumpInput(false);
    bridge->VirtualJumpInput(true);
    EXPECT_TRUE(hunter.inputs->jumpHeld);
    EXPECT_FALSE(hunter.inputs->jump);
}

TEST_F(BridgeTest, AFocusChangeLeavesTheCursorAsTheOpenWindowNeedsIt) {
    UI::UIManager::Instance()->OpenWindow<UI::SettingMenu>();
    ASSERT_FALSE(Input::Get().cursorLocked);
    Scene::Get().NotifyFocus(false);
    Scene::Get().NotifyFocus(true);
    EXPECT_FALSE(Input::Get().cursorLocked) << "neither the bot's state nor the human's captures it over the window";

    UI::UIManager::Instance()->OpenWindow<UI::GameplayMenu>();
    // Opening the match controls may already have locked the cursor, so it is freed by hand; the
    // lock below must then come from the focus event.
    Input::Get().cursorLocked = false;
    Scene::Get().NotifyFocus(true);
    EXPECT_TRUE(Input::Get().cursorLocked) << "over the match controls the human's state locks it again";
}

} // namespace
} // namespace Testing
