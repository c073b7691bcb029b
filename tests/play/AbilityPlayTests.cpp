#include "content/SceneList.h"
#include "content/screens/HouseAdScreens.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/abilities/Data.h"
#include "game/abilities/DecoyController.h"
#include "game/match/GameLoopManager.h"
#include "game/tovalin/AdService.h"
#include "game/ui/AbilityButtonUI.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/UIManager.h"
#include "sdk/Services.h"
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

/// The game as a player starts it, on a data folder that outlives one run so that the game can be started again.
class AbilityPlay : public testing::Test {
protected:
    AbilityPlay() { Start(); }

    void Start() {
        app.reset();
        app.emplace(TestAppDefinition{.dataFolder = folder.Path()});
        // The house advertisements, drawn by the game's own screens as the game ships them.
        Sdk::Services::Install(Sdk::Services::Local(app->App().DataFolder(), Content::LocalServiceScreens()));
        Scene::Get().SetSceneList(Content::GameScenes());
        Scene::Get().Load(0);
        app->Step(2);
        // The consent form comes up on the first run only, and the player accepts it.
        if (app->StepUntilReal([] { return IsConsentAsked(); }, std::chrono::seconds{2}))
            Press(Key::Enter);
        ASSERT_FALSE(IsConsentAsked());
    }

    static bool IsConsentAsked() {
        const std::vector<Canvas*> canvases = Scene::Get().FindAll<Canvas>();
        return std::ranges::any_of(canvases,
                                   [](const Canvas* canvas) { return canvas->Object().Name() == "ConsentForm"; });
    }

    void Press(Key key) {
        Input::Get().Push(InputEvents::KeyChanged{key, true});
        app->Step();
        Input::Get().Push(InputEvents::KeyChanged{key, false});
        app->Step();
    }

    static GameState State() {
        const GameLoopManager* loop = GameLoopManager::Instance();
        return loop ? loop->CurrentState() : GameState::None;
    }

    /// Starts the Playroom from the menu and waits for the hiders' phase, with a rewarded advertisement ready.
    void PlayUntilHiding() {
        Press(Key::Enter);
        ASSERT_TRUE(app->AdvanceUntil([] { return State() == GameState::Hiding; }, 40));
        ASSERT_TRUE(app->StepUntilReal([] { return AdService::Instance()->CanShowRewarded(); }));
    }

    static Content::HouseAdCard* AdCard() { return Scene::Get().Find<Content::HouseAdCard>(); }

    static UI::AbilityButtonUI& Button(AbilityType type) {
        for (UI::AbilityButtonUI* button : Scene::Get().FindAll<UI::AbilityButtonUI>())
            if (button->abilityType == type)
                return *button;
        throw std::runtime_error("no button for " + ToString(type));
    }

    TemporaryFolder folder;
    std::optional<GameTestApp> app;
};

TEST_F(AbilityPlay, WithoutAChargeTheHotKeyEarnsOneByAnAdvertisementThatIsUsedAndLastsThroughARestart) {
    PlayUntilHiding();
    Press(Key::T);
    ASSERT_EQ(DecoyController::ActiveDecoys.size(), 1U) << "the first launch's charge";
    EXPECT_EQ(Button(AbilityType::Decoy).usesText->text, "0");
    app->Advance(5.1F);
    EXPECT_FALSE(Button(AbilityType::Decoy).IsBlocked()) << "free again once the cooldown is over";

    Press(Key::T);
    ASSERT_TRUE(app->StepUntilReal([] { return AdCard() != nullptr; })) << "no charge left: an advertisement for one";
    EXPECT_TRUE(DecoyController::ActiveDecoys.empty()) << "the first decoy has run its course, and no other came";
    ASSERT_TRUE(app->StepUntilReal([] { return Data::GetAbilityUses(AbilityType::Decoy) == 1; }));
    EXPECT_EQ(Button(AbilityType::Decoy).usesText->text, "x1");
    Press(Key::Escape);
    EXPECT_TRUE(app->StepUntilReal([] { return AdCard() == nullptr; }));
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), 1) << "granted exactly once";

    Start();
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), 1) << "kept on the device, and no second first-launch grant";
    PlayUntilHiding();
    Press(Key::T);
    EXPECT_EQ(DecoyController::ActiveDecoys.size(), 1U);
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), 0);
    EXPECT_THAT(app->DesignEvents(), Contains("Ability:Used:Decoy"));
}

TEST_F(AbilityPlay, AnAdvertisementClosedBeforeItPaysGrantsNothing) {
    PlayUntilHiding();
    ASSERT_EQ(Data::GetAbilityUses(AbilityType::Invisibility), 0);
    Press(Key::I);
    ASSERT_TRUE(app->StepUntilReal([] { return AdCard() != nullptr; }));
    app->Advance(1);
    Press(Key::Escape);
    ASSERT_TRUE(app->StepUntilReal([] { return AdCard() == nullptr; }));
    app->Advance(6);
    EXPECT_FALSE(app->StepUntilReal([] { return Data::GetAbilityUses(AbilityType::Invisibility) > 0; },
                                    std::chrono::milliseconds{300}));
}

TEST_F(AbilityPlay, AButtonHiddenUnderAWindowWhenItsCooldownEndsComesBackFree) {
    PlayUntilHiding();
    const Handle<UI::AbilityButtonUI> button = &Button(AbilityType::Decoy);
    Press(Key::T);
    ASSERT_TRUE(button->IsBlocked());
    Press(Key::Escape);
    ASSERT_FALSE(button->IsActiveAndEnabled()) << "the settings window covers the gameplay menu";
    app->Advance(6);
    Press(Key::Escape);
    ASSERT_TRUE(button->IsActiveAndEnabled());
    EXPECT_FALSE(button->IsBlocked());
    EXPECT_TRUE(button->mainButton->interactable);
}

TEST_F(AbilityPlay, ThePaintWindowStaysShutWhileTheHiderIsInvisible) {
    PlayUntilHiding();
    Data::AddAbilityUses(AbilityType::Invisibility, 1);
    Press(Key::I);
    ASSERT_TRUE(Button(AbilityType::Invisibility).IsBlocked()) << "the invisibility runs";
    const auto isPainting = [] {
        return dynamic_cast<UI::PaintModeMenu*>(UI::UIManager::Instance()->GetCurrentWindow()) != nullptr;
    };
    Press(Key::E);
    EXPECT_FALSE(isPainting());
    app->Advance(3.5F);
    Press(Key::E);
    EXPECT_TRUE(isPainting()) << "once it is over";
}

} // namespace
} // namespace Testing
