#pragma once

#include "game/Prelude.h"
#include "game/ai/BotStateMachine.h"
#include "game/match/GameState.h"

class HiderAnimationController;

namespace Engine {
class NavAgent;
}

namespace Halvorn {
class HalvornInputs;
}

namespace UI {
class PlayerNickname;
}

namespace Vantro {
class HiderTexturePainter;
}

namespace Vantro::AI {

/// The brain of a bot: picks its behaviour from its role and the match phase, hides a hider bot from a human who hides
/// too, lets a locked-on hider bot panic, and stops or sends bots at game over. A bot steers only through its own
/// input state, like a device would; the navigation agent only plans paths.
///
/// A BotAIController on an object or one of its parents is what makes that object a bot. Needs a NavAgent and a
/// HalvornInputs on its object.
class BotAIController final : public Component {
public:
    /// How close a hunter must be for its lock to make a hider bot panic, m.
    static constexpr float PanicRange = 5;
    /// The chance that a lock within range makes a hider bot flee.
    static constexpr float PanicChance = 0.2F;
    /// The chance that a hunter bot walks to a survivor after a hiders' win.
    static constexpr float EndgameInvestigateChance = 0.6F;

    /// Path planning only; taken from the bot's own object.
    Engine::NavAgent* Agent = nullptr;
    /// The bot's role in this match; the bot manager and the role draw write it.
    PlayerRole InitialRole = PlayerRole::Hider;
    /// False only for the bots that join the lobby at once.
    bool IsLateJoiner = true;
    /// The hider bot has been caught: it stays invisible and still until it is removed.
    bool IsCaught = false;
    /// The hunter bot's locked target, written each frame by its seek state.
    Handle<SceneObject> CurrentTarget;

    // Debug State

    /// How well this hider bot is hidden: 0 fully visible, 1 perfectly hidden. The hide state writes it.
    float CamouflageIndex = 1;

    // Bot Components (Optional); when empty, users search the bot's object and its children.

    Handle<HiderAnimationController> AnimController;
    Handle<HiderTexturePainter> TexturePainter;
    Handle<UI::PlayerNickname> Nickname;

    /// The level's darkening of a bot's self-painting; 1 without settings.
    float CamouflageDarkenMultiplier() const;
    /// A hider that has not been caught.
    bool IsUncaughtHider() const { return InitialRole == PlayerRole::Hider && !IsCaught; }
    /// The bot's input state.
    Halvorn::HalvornInputs& Inputs() const { return *_inputs; }
    /// The running state, or null.
    IState* CurrentState() const { return _stateMachine.CurrentState(); }

    /// Puts the bot into `newState`; the bot manager starts bots this way.
    void ForceChangeState(std::unique_ptr<IState> newState);
    /// Shows or hides this bot, its name tag, its sounds and its capsule for a human playing `localRole`.
    void UpdateVisibilityForLocalPlayer(PlayerRole localRole);
    /// A hunter has just locked onto this bot: a hider bot close by may flee. Without a hunter there is no range test.
    void TriggerPanic(SceneObject* hunter);
    /// The bot was caught: it stops, leaves its state and vanishes for good.
    void MarkCaught();

    /// The BotAIController of `object` or of one of its parents, or null: how the game tells a bot.
    static BotAIController* Of(const SceneObject& object) { return object.GetInParents<BotAIController>(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void HandleGameStateChanged(GameState newState);
    void HandleRoleChanged(PlayerRole newRole);
    void HandleGameOver(bool huntersWon);
    void ApplyHunterCharacterControllerSettings();
    void ChangeStateForPhase(GameState phase);
    void Highlight();
    void WalkToSurvivor();
    void SetVisible(bool visible);

    BotStateMachine _stateMachine;
    Halvorn::HalvornInputs* _inputs = nullptr;
};

} // namespace Vantro::AI
