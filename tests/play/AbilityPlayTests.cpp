/*
 * Plays the game as a player does, through key presses and taps, and checks how ability charges
 * are granted, spent, shown on the buttons and topped up by advertisements. The fixture's
 * constructor starts a game and accepts consent, and a test then plays up to the hiders' phase,
 * with a rewarded advertisement ready. Results are read from the live scene and the game's own
 * singletons, so what a test looks up belongs to the current run and must be looked up again after
 * a restart. Waits on game phases and cooldowns count game seconds, while waits on advertisements
 * go through StepUntilReal.
 */
#include "content/screens/HouseAdScreens.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/abilities/Data.h"
#include "game/abilities/DecoyController.h"
#include "game/abilities/HiderInvisibilityAbility.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotManager.h"
#include "game/hunter/HunterPaintGun.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"
#include "game/tovalin/AdService.h"
#include "game/ui/AbilityButtonUI.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/UIManager.h"
#include "support/game/BusRecorder.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

namespace Testing {
namespace {

using testing::Contains;
using Vantro::GameLoopManager;
using Vantro::GameState;
using Vantro::Abilities::AbilityType;
using Vantro::Abilities::DecoyController;
using Vantro::AI::BotAIController;

/// The game as a player starts it, on a data folder that outlives one run so that the game can be started again.
class AbilityPlay : public testing::Test {
protected:
    // GoogleTest's ASSERT macros return from the enclosing function and cannot stand directly in a
    // constructor, so the work is done in a void method, which a test can also call again to
    // restart the game.
    AbilityPlay() { Start(); }

    // Ends a running game before the next one is built on the same folder, so that saved charges
    // and the given consent carry over. On a restart the two-second wait for the form runs out and
    // Enter is not pressed; a stray Enter in the menu would start a match.
    void Start() {
        app.reset();
        app.emplace(TestAppDefinition{.dataFolder = folder.Path()});
        app->InstallShippedServices();
        app->LoadGameScene();
        // The consent form comes up on the first run only, and the player accepts it.
        if (app->StepUntilReal([] { return IsConsentAsked(); }, std::chrono::seconds{2}))
            app->PressKey(Key::Enter);
        ASSERT_FALSE(IsConsentAsked());
    }

    // Recognises the form by the name of its canvas's object, which must stay in step with the
    // form itself: Start presses Enter on this answer alone.
    static bool IsConsentAsked() {
        const std::vector<Canvas*> canvases = Scene::Get().FindAll<Canvas>();
        return std::ranges::any_of(canvases,
                                   [](const Canvas* canvas) { return canvas->Object().Name() == "ConsentForm"; });
    }

    // Yields None while there is no GameLoopManager, so that a wait can poll it from the first
    // frame on.
    static GameState State() {
        const GameLoopManager* loop = GameLoopManager::Instance();
        return loop ? loop->CurrentState() : GameState::None;
    }

    /// Starts the Playroom from the menu and waits for the hiders' phase, with a rewarded advertisement ready.
    void PlayUntilHiding() {
        app->PressKey(Key::Enter);
        ASSERT_TRUE(app->AdvanceUntil([] { return State() == GameState::Hiding; }, 40));
        // A hot key pressed without a charge can open an advertisement just when one is ready, so
        // the tests rely on this wait before they press it. A failed ASSERT leaves this helper,
        // not the test that called it.
        ASSERT_TRUE(app->StepUntilReal([] { return AdService::Instance()->CanShowRewarded(); }));
    }

    // Null while no advertisement card is in the scene; the tests wait on it both ways, for a card
    // to open and for it to close.
    static Content::HouseAdCard* AdCard() { return Scene::Get().Find<Content::HouseAdCard>(); }

    // Throws when there is no such button, which GoogleTest reports as a failure of the running
    // test. The reference points into the current scene, so tests that keep a button over many
    // frames hold it in a Handle.
    static UI::AbilityButtonUI& Button(AbilityType type) {
        for (UI::AbilityButtonUI* button : Scene::Get().FindAll<UI::AbilityButtonUI>())
            if (button->abilityType == type)
                return *button;
        throw std::runtime_error("no button for " + ToString(type));
    }

    // Declared before the game, so it is destroyed after it: members go in reverse order, and the
    // game still has its data folder while it shuts down.
    TemporaryFolder folder;
    std::optional<GameTestApp> app;
};

// Follows the decoy's count through 1, 0, 1, a restart, and 0 again: the first launch's charge is
// spent, an advertisement earns one, the device keeps it, and the second run spends it.
TEST_F(AbilityPlay, WithoutAChargeTheHotKeyEarnsOneByAnAdvertisementThatIsUsedAndLastsThroughARestart) {
    PlayUntilHiding();
    app->PressKey(Key::T);
    ASSERT_EQ(DecoyController::ActiveDecoys.size(), 1U) << "the first launch's charge";
    // The label reads a bare "0" without a charge, but "x1" with one.
    EXPECT_EQ(Button(AbilityType::Decoy).usesText->text, "0");
    app->Advance(5.1F);
    EXPECT_FALSE(Button(AbilityType::Decoy).IsBlocked()) << "free again once the cooldown is over";

    // The same key as before, now with a count of 0 and no cooldown in the way, so it opens an
    // advertisement where it first sent out a decoy.
    app->PressKey(Key::T);
    ASSERT_TRUE(app->StepUntilReal([] { return AdCard() != nullptr; })) << "no charge left: an advertisement for one";
    EXPECT_TRUE(DecoyController::ActiveDecoys.empty()) << "the first decoy has run its course, and no other came";
    // The charge arrives while the card is still open. Closing the card afterwards must not grant
    // another, which is why the count is checked again below.
    ASSERT_TRUE(app->StepUntilReal([] { return Data::GetAbilityUses(AbilityType::Decoy) == 1; }));
    EXPECT_EQ(Button(AbilityType::Decoy).usesText->text, "x1");
    app->PressKey(Key::Escape);
    EXPECT_TRUE(app->StepUntilReal([] { return AdCard() == nullptr; }));
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), 1) << "granted exactly once";

    Start();
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), 1) << "kept on the device, and no second first-launch grant";
    PlayUntilHiding();
    app->PressKey(Key::T);
    EXPECT_EQ(DecoyController::ActiveDecoys.size(), 1U);
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), 0);
    EXPECT_THAT(app->DesignEvents(), Contains("Ability:Used:Decoy"));
}

// Closes the card after one second, before it has paid, whereas the test above waits for the
// charge first. Invisibility suits this because its count starts at 0, so the first press already
// asks for an advertisement.
TEST_F(AbilityPlay, AnAdvertisementClosedBeforeItPaysGrantsNothing) {
    PlayUntilHiding();
    ASSERT_EQ(Data::GetAbilityUses(AbilityType::Invisibility), 0);
    app->PressKey(Key::I);
    ASSERT_TRUE(app->StepUntilReal([] { return AdCard() != nullptr; }));
    app->Advance(1);
    app->PressKey(Key::Escape);
    ASSERT_TRUE(app->StepUntilReal([] { return AdCard() == nullptr; }));
    app->Advance(6);
    // Passes when the wait runs its full 300 milliseconds without a grant. Together with the six
    // game seconds before it, this catches a reward that comes late, after the card is gone.
    EXPECT_FALSE(app->StepUntilReal([] { return Data::GetAbilityUses(AbilityType::Invisibility) > 0; },
                                    std::chrono::milliseconds{300}));
}

// The first Escape opens the settings window and the second closes it. In between the button is
// inactive, so it has to find out on its return that the cooldown has ended.
TEST_F(AbilityPlay, AButtonHiddenUnderAWindowWhenItsCooldownEndsComesBackFree) {
    PlayUntilHiding();
    const Handle<UI::AbilityButtonUI> button = &Button(AbilityType::Decoy);
    app->PressKey(Key::T);
    ASSERT_TRUE(button->IsBlocked());
    app->PressKey(Key::Escape);
    ASSERT_FALSE(button->IsActiveAndEnabled()) << "the settings window covers the gameplay menu";
    // Longer than the 5.1 seconds after which the decoy's button is seen free elsewhere, so the
    // cooldown ends while the button is hidden.
    app->Advance(6);
    app->PressKey(Key::Escape);
    ASSERT_TRUE(button->IsActiveAndEnabled());
    EXPECT_FALSE(button->IsBlocked());
    EXPECT_TRUE(button->mainButton->interactable);
}

// Drives one button through the states that block or free it: the lobby with a charge in hand, the
// hiders' phase, the cooldown, and free again with no charge.
TEST_F(AbilityPlay, ATapOnTheButtonIsRefusedInTheLobbyThenUsesTheChargeAndWithoutOneOffersAnAdvertisement) {
    app->PressKey(Key::Enter);
    ASSERT_TRUE(app->AdvanceUntil([] { return State() == GameState::Lobby; }, 10));
    const Handle<UI::AbilityButtonUI> button = &Button(AbilityType::Decoy);
    // Finger down and finger up go into separate frames, so the button sees a press and then a
    // release. The centre is worked out anew for each tap, in case the layout has moved.
    const auto tap = [&] {
        const Vec2 centre = button->mainButton->Object().Get<RectTransform>()->ScreenRect().Center();
        using Phase = InputEvents::FingerChanged::Phase;
        Input::Get().Push(InputEvents::FingerChanged{.finger = 1, .phase = Phase::Down, .position = centre});
        app->Step();
        Input::Get().Push(InputEvents::FingerChanged{.finger = 1, .phase = Phase::Up, .position = centre});
        app->Step();
    };
    ASSERT_EQ(Data::GetAbilityUses(AbilityType::Decoy), 1) << "the first launch's charge";
    EXPECT_EQ(button->usesText->text, "x1");
    // A charge alone does not free the button: with "x1" on its label it still refuses input and
    // wears the blocked tint until the hiders' phase.
    EXPECT_FALSE(button->mainButton->interactable);
    EXPECT_EQ(button->iconImage->color, UI::AbilityButtonUI::BlockedTint);
    tap();
    EXPECT_TRUE(DecoyController::ActiveDecoys.empty());
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), 1);

    ASSERT_TRUE(app->AdvanceUntil([] { return State() == GameState::Hiding; }, 40));
    ASSERT_TRUE(app->StepUntilReal([] { return AdService::Instance()->CanShowRewarded(); }));
    EXPECT_EQ(button->iconImage->color, Colors::White);
    tap();
    EXPECT_EQ(DecoyController::ActiveDecoys.size(), 1U);
    EXPECT_EQ(button->usesText->text, "0");
    // Two signs that are independent of each other: the label's colour tells of the missing
    // charge, the icon's tint of the cooldown. Once the cooldown is over the button takes taps
    // again, even at 0, to offer an advertisement.
    EXPECT_EQ(button->usesText->color, UI::AbilityButtonUI::NoChargeColor);
    EXPECT_EQ(button->iconImage->color, UI::AbilityButtonUI::BlockedTint) << "cooling down";

    app->Advance(5.1F);
    tap();
    ASSERT_TRUE(app->StepUntilReal([] { return AdCard() != nullptr; })) << "no charge left: an advertisement for one";
    ASSERT_TRUE(app->StepUntilReal([] { return Data::GetAbilityUses(AbilityType::Decoy) == 1; }));
    EXPECT_TRUE(DecoyController::ActiveDecoys.empty()) << "the advertisement earns a charge but spends none";
}

/// Stands `bot` at `position`, turned along `facing`, as the level's spawn points place bots.
void PlaceBot(SceneObject& bot, Vec3 position, Vec3 facing) {
    // The body is switched off while the position is set by hand, and the navigation agent is
    // warped to the same point, so that body and agent agree on where the bot stands.
    auto* body = bot.Get<CharacterController>();
    body->SetEnabled(false);
    bot.SetPosition(position);
    bot.SetRotation(LookRotation(facing));
    body->SetEnabled(true);
    BotAIController::Of(bot)->Agent->Warp(position);
}

TEST_F(AbilityPlay, AHunterBotLosesTheHiderWhoTurnsInvisibleAndShootsAtItsDecoyInstead) {
    // Invisibility has no first-launch charge, so one is added here; the decoy used later is the
    // first launch's. Both keys then act at once, with no advertisement in the middle of the
    // encounter.
    Data::AddAbilityUses(AbilityType::Invisibility, 1);
    PlayUntilHiding();
    // The paced full-screen advertisements come up meanwhile, and the player closes each one.
    for (int ad = 0; ad < 5 && State() != GameState::Seeking; ++ad) {
        ASSERT_TRUE(app->AdvanceUntil([] { return State() == GameState::Seeking || AdCard() != nullptr; }, 121));
        if (AdCard()) {
            app->PressKey(Key::Escape);
            ASSERT_TRUE(app->StepUntilReal([] { return AdCard() == nullptr; }));
        }
    }
    ASSERT_EQ(State(), GameState::Seeking);
    const Vantro::PlayerRoleManager& roles = *Vantro::PlayerRoleManager::Instance();
    SceneObject& human = *roles.hiderPlayer;
    SceneObject* hunter = nullptr;
    // Any hunter will do; with several, the last one in the list is kept.
    for (SceneObject* bot : Vantro::BotManager::Instance()->ActiveBots())
        if (BotAIController::Of(*bot)->InitialRole == Vantro::PlayerRole::Hunter)
            hunter = bot;
    ASSERT_NE(hunter, nullptr);
    const BotAIController& brain = *BotAIController::Of(*hunter);
    const auto& gun = *hunter->GetInChildren<Vantro::Hunter::HunterPaintGun>();
    BusRecorder bus;

    // Face to face in the open middle of the room, the human walks up to the hunter, which locks onto it.
    const Vec3 facing = Normalized(Horizontal(human.Forward()));
    // With the human at the origin facing (0, 0, 1), the hunter stands at (0, 0, 6) and looks
    // along (0, 0, -1), straight at the human.
    PlaceBot(*hunter, human.Position() + facing * 6.0F, -facing);
    // The key stays down until the matching event with false, so the human keeps walking until the
    // hunter locks on.
    Input::Get().Push(InputEvents::KeyChanged{Key::W, true});
    ASSERT_TRUE(app->AdvanceUntil([&] { return brain.CurrentTarget.Get() == &human; }, 2));
    Input::Get().Push(InputEvents::KeyChanged{Key::W, false});
    app->PressKey(Key::I);
    const auto& invisibility = *human.Get<Vantro::Abilities::HiderInvisibilityAbility>();
    ASSERT_TRUE(invisibility.IsActive());
    EXPECT_NE(brain.CurrentTarget.Get(), &human) << "the lock ends as the hider vanishes";

    // The decoy runs out of the vanished hider toward the hunter, which shoots at it.
    app->PressKey(Key::T);
    ASSERT_EQ(DecoyController::ActiveDecoys.size(), 1U);
    const Handle<SceneObject> decoy = &DecoyController::ActiveDecoys[0]->Object();
    // Taken after the decoy is out, so that an earlier shot at the human does not count as one at
    // the decoy.
    double lastShot = gun.LastFireTime();
    Handle<SceneObject> aimedAt;
    bool shotTheDecoy = false;
    // Ends with the invisibility at the latest, so a shot that comes after the hider can be seen
    // again does not satisfy the test.
    while (invisibility.IsActive() && !shotTheDecoy) {
        app->Step();
        ASSERT_NE(brain.CurrentTarget.Get(), &human) << "an invisible hider is not seen";
        // A shot clears the lock in its own frame, so the target is the one held the frame before.
        if (gun.LastFireTime() != lastShot) {
            lastShot = gun.LastFireTime();
            shotTheDecoy = aimedAt.Get() == decoy.Get();
        }
        // Updated after the shot has been looked at, and left alone while there is no target. If
        // frame 10 holds the decoy and frame 11 fires and clears the lock, this still names the
        // decoy when frame 11's shot is judged.
        if (brain.CurrentTarget)
            aimedAt = brain.CurrentTarget;
    }
    ASSERT_TRUE(shotTheDecoy) << "the hunter fired at the decoy while the hider was invisible";
    EXPECT_TRUE(decoy) << "the shot decoy runs on";
    EXPECT_FALSE(roles.IsCaught);
    EXPECT_TRUE(bus.caught.empty()) << "shooting a decoy catches nobody";
    EXPECT_EQ(State(), GameState::Seeking);
}

// Presses the same key twice with nothing but time in between, so the second press shows that it
// was the invisibility that kept the window shut.
TEST_F(AbilityPlay, ThePaintWindowStaysShutWhileTheHiderIsInvisible) {
    PlayUntilHiding();
    Data::AddAbilityUses(AbilityType::Invisibility, 1);
    app->PressKey(Key::I);
    ASSERT_TRUE(Button(AbilityType::Invisibility).IsBlocked()) << "the invisibility runs";
    // With no window open the cast of a null pointer gives null, so this is false then as well as
    // for a window of another kind.
    const auto isPainting = [] {
        return dynamic_cast<UI::PaintModeMenu*>(UI::UIManager::Instance()->GetCurrentWindow()) != nullptr;
    };
    app->PressKey(Key::E);
    EXPECT_FALSE(isPainting());
    app->Advance(3.5F);
    app->PressKey(Key::E);
    EXPECT_TRUE(isPainting()) << "once it is over";
}

} // namespace
} // namespace Testing
