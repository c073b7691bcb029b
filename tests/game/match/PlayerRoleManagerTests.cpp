/*
 * Loads a whole match and checks what a change between hider and hunter does to the camera,
 * avatars, windows and materials. Tests reach the role manager through Roles() and the match
 * through the fixture's `match`, then step frames or advance time so that delayed effects can
 * happen. The camera brain's default blend is shared state: a cut replaces it for a few frames and
 * then has to put it back. Most of the tests therefore begin with Start(), which leaves a known
 * blend in place.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleRenderer.h"
#include "game/hider/SelectPoseMenu.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/SettingMenu.h"
#include "game/ui/UIManager.h"
#include "support/engine/Matchers.h"
#include "support/game/BusRecorder.h"
#include "support/game/MatchScene.h"

namespace Testing {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using Vantro::GameLoopManager;
using Vantro::GameState;
using Vantro::PlayerRole;
using Vantro::PlayerRoleManager;

// Has to differ from InstantCut, because the tests tell a running cut from a finished one by
// comparing the brain's default blend with these two values.
constexpr CameraBlend Smooth{CameraBlend::Style::EaseInOut, 0.7F};

// Looks the brain up through the current main camera on every call, so it can be used only once a
// scene with such a camera has been loaded.
CameraBrain& Brain() {
    return *Camera::Main()->Object().Get<CameraBrain>();
}

/// A level whose match is in `state`, with the camera blending smoothly.
class PlayerRoleManagerTest : public testing::Test {
protected:
    void Start(GameState state, Vantro::GameSettings settings = QuickSettings()) {
        match = LoadMatchScene(app, std::move(settings));
        ASSERT_TRUE(app.AdvanceUntil([&] { return match->loop->CurrentState() == state; }, 60));
        // Lets a cut begun while the match was loading run out first. If Smooth were set during
        // such a cut, the end of the cut would overwrite it with the blend saved earlier.
        app.Step(PlayerRoleManager::CutFrames + 1);
        Brain().defaultBlend = Smooth;
    }

    PlayerRoleManager& Roles() { return *match->roles; }

    GameTestApp app;
    std::shared_ptr<Content::LevelMatch> match;
};

TEST_F(PlayerRoleManagerTest, ACutLastsTwoFramesAndOverlappingCutsStillRestoreTheOriginalBlend) {
    Start(GameState::Lobby);

    // With a cut of two frames, the first would end on step two. The second cut, made after step
    // one, moves the end to step three. It must not save InstantCut as the blend to restore, or
    // the camera would never blend again.
    Roles().ForceCameraCut();
    EXPECT_EQ(Brain().defaultBlend, PlayerRoleManager::InstantCut);
    app.Step();
    Roles().ForceCameraCut();
    app.Step(PlayerRoleManager::CutFrames - 1);
    EXPECT_EQ(Brain().defaultBlend, PlayerRoleManager::InstantCut) << "the second cut lengthens the first";
    app.Step();
    EXPECT_EQ(Brain().defaultBlend, Smooth);
    app.Step(10);
    EXPECT_EQ(Brain().defaultBlend, Smooth) << "and nothing puts the cut back later";
}

TEST_F(PlayerRoleManagerTest, SettingTheCurrentRoleDoesNothingAndTheOtherShowsOnlyItsAvatar) {
    Start(GameState::Lobby);
    BusRecorder bus;

    // The local player begins as a hider, so this request changes nothing and must raise no event.
    Roles().SetRole(PlayerRole::Hider);
    EXPECT_THAT(bus.roles, IsEmpty());
    EXPECT_EQ(Brain().defaultBlend, Smooth) << "no cut either";

    Roles().SetRole(PlayerRole::Hunter);
    EXPECT_THAT(bus.roles, ElementsAre(PlayerRole::Hunter));
    EXPECT_EQ(Brain().defaultBlend, PlayerRoleManager::InstantCut);
    EXPECT_FALSE(Roles().hiderPlayer->IsActiveSelf());
    EXPECT_FALSE(Roles().hiderCamera->IsActiveSelf());
    EXPECT_TRUE(Roles().hunterPlayer->IsActiveSelf());
    EXPECT_TRUE(Roles().hunterCamera->IsActiveSelf());
    EXPECT_THAT(Roles().hunterPlayer->Position(), IsNear(Vec3{10, 0, 10}, 1e-4F)) << "at the level's entry";
}

TEST_F(PlayerRoleManagerTest, BecomingTheHunterClosesTheHidersPaintOrPoseWindowButNoOther) {
    Start(GameState::Lobby);
    // Stays inactive until the windows exist and the default one is set, so that the manager finds
    // them when it wakes.
    SceneObject& screens = SceneObject::CreateInactive("UI");
    UI::GameplayMenu& gameplay = screens.AddChild("Gameplay").Add<UI::GameplayMenu>();
    screens.AddChild("Paint").Add<UI::PaintModeMenu>();
    screens.AddChild("Pose").Add<UI::SelectPoseMenu>();
    screens.AddChild("Settings").Add<UI::SettingMenu>();
    UI::UIManager& windows = screens.Add<UI::UIManager>();
    windows.defaultWindow = &gameplay;
    screens.SetActive(true);
    app.Step();
    struct Case {
        const char* name;
        // OpenWindow takes the window type as a template argument, which a table cannot store, so
        // each row holds a function that names its type. The lambdas capture nothing and so
        // convert to plain function pointers.
        UI::UIWindow* (*open)(UI::UIManager&);
        bool closes;
    };
    const Case cases[] = {
        {"paint", [](UI::UIManager& all) -> UI::UIWindow* { return all.OpenWindow<UI::PaintModeMenu>(); }, true},
        {"pose", [](UI::UIManager& all) -> UI::UIWindow* { return all.OpenWindow<UI::SelectPoseMenu>(); }, true},
        {"settings", [](UI::UIManager& all) -> UI::UIWindow* { return all.OpenWindow<UI::SettingMenu>(); }, false},
    };
    for (const Case& test : cases) {
        // The previous case left the player a hunter. Without going back to hider, the later
        // switch to hunter would ask for the current role and do nothing.
        Roles().SetRole(PlayerRole::Hider);
        windows.CloseAllWindows();
        UI::UIWindow* window = test.open(windows);
        app.Step();
        // Proves that the window really opened; otherwise a case that expects it to close would
        // pass without testing anything.
        ASSERT_EQ(windows.GetCurrentWindow(), window) << test.name;
        Roles().SetRole(PlayerRole::Hunter);
        // Compares "still current" with "should stay". For paint, `closes` is true, so the window
        // must no longer be current; for settings it must still be.
        EXPECT_EQ(windows.GetCurrentWindow() == window, !test.closes) << test.name;
    }
}

TEST_F(PlayerRoleManagerTest, WithoutLevelEntriesTheHunterTakesTheHidersPlace) {
    Vantro::GameSettings settings = QuickSettings();
    // Loads the match directly instead of through Start(), because the layout has to be replaced
    // by one with no hunter entries.
    match = LoadMatchScene(app, settings, [] {
        Content::LevelLayout layout = BareLayout();
        layout.hunterEntries.clear();
        return layout;
    });
    app.Step();
    // A place unlike any default, so that the hunter can only have got it from the hider.
    Roles().hiderPlayer->SetPosition({3, 1, 4});

    Roles().ToggleRole();

    EXPECT_EQ(Roles().currentRole, PlayerRole::Hunter);
    EXPECT_THAT(Roles().hunterPlayer->Position(), IsNear(Vec3{3, 1, 4}, 1e-4F));
}

TEST_F(PlayerRoleManagerTest, ACaughtHiderVanishesAndReturnsAsAHunterThreeSecondsLater) {
    Vantro::GameSettings settings = QuickSettings();
    // Catching the last hider ends the match at once. The restart delay must be longer than the
    // conversion delay, so that the next match does not begin before the new role is checked.
    settings.PostGameRestartDelay = 10;
    Start(GameState::Seeking, settings);
    BusRecorder bus;
    SceneObject& hider = *Roles().hiderPlayer;
    const double lobbyStart = match->loop->MatchStartTime();

    // The second call comes while the player is already caught and must not raise a second event.
    Roles().CatchLocalPlayer();
    Roles().CatchLocalPlayer();

    EXPECT_THAT(bus.caught, ElementsAre(std::pair{std::string{"YOU"}, true}));
    EXPECT_TRUE(Roles().IsCaught);
    for (const Renderer* renderer : hider.GetAllInChildren<Renderer>(Inactive::Include))
        EXPECT_FALSE(renderer->IsEnabled()) << renderer->Object().Name();
    // The cast cuts off the fraction, so a catch 12.8 seconds after the start is recorded as 12.
    const auto survived = int(Time::Now() - lobbyStart);
    const std::vector<nlohmann::json> records = app.Analytics();
    const auto caught = std::ranges::find_if(
        records, [](const nlohmann::json& record) { return record.value("id", "") == "match:player_caught"; });
    ASSERT_NE(caught, records.end());
    EXPECT_EQ((*caught)["value"], double(survived)) << "whole seconds since the lobby began";
    EXPECT_THAT(bus.gameOvers, ElementsAre(true)) << "the human was the last hider";

    // The two advances stand on either side of the delay: for three seconds, the checks fall at
    // about 2.9 and 3.1.
    app.Advance(PlayerRoleManager::CatchConversionDelay - 0.1F);
    EXPECT_EQ(Roles().currentRole, PlayerRole::Hider);
    app.Advance(0.2F);
    EXPECT_EQ(Roles().currentRole, PlayerRole::Hunter) << "even though the match is over";
    EXPECT_FALSE(Roles().IsCaught);
    // The hider's avatar is inactive by now, so inactive objects must be included for the search
    // to cover its renderers.
    for (const Renderer* renderer : hider.GetAllInChildren<Renderer>(Inactive::Include))
        EXPECT_TRUE(renderer->IsEnabled()) << "whole again for next time";
}

TEST_F(PlayerRoleManagerTest, AHiderWhoWasNeverFoundWearsTheHighlightButItsEffectsKeepTheirLook) {
    Vantro::GameSettings settings = QuickSettings();
    settings.HiderHighlightMaterial = MakeMaterial({.shader = Shader::Unlit, .color = Colors::White});
    Start(GameState::Seeking, settings);
    // Added before the match ends, so that it is among the hider's renderers when the highlight is
    // put on.
    SceneObject& sparkles = Roles().hiderPlayer->AddChild("Sparkles");
    const MaterialPtr sparkle = MakeMaterial({.shader = Shader::Sprite});
    sparkles.Add<ParticleRenderer>().materials = {sparkle};

    // Nobody is caught here, so the match runs out its time and the hiders win.
    ASSERT_TRUE(app.AdvanceUntil([&] { return match->loop->CurrentState() == GameState::GameOver; }, 60));

    for (const Renderer* renderer : Roles().hiderPlayer->GetAllInChildren<Renderer>(Inactive::Include)) {
        if (&renderer->Object() == &sparkles)
            EXPECT_THAT(renderer->materials, ElementsAre(sparkle));
        else
            EXPECT_THAT(renderer->materials, Each(settings.HiderHighlightMaterial)) << renderer->Object().Name();
    }
}

TEST_F(PlayerRoleManagerTest, OnAHuntersWinNobodyIsHighlighted) {
    Vantro::GameSettings settings = QuickSettings();
    // The material is set so that its absence from the hider shows a decision about the winner and
    // not a missing setting.
    settings.HiderHighlightMaterial = MakeMaterial({.shader = Shader::Unlit});
    Start(GameState::Seeking, settings);

    match->loop->EndGame(true);

    for (const Renderer* renderer : Roles().hiderPlayer->GetAllInChildren<Renderer>(Inactive::Include))
        EXPECT_THAT(renderer->materials, Each(testing::Ne(settings.HiderHighlightMaterial)));
}

} // namespace
} // namespace Testing
