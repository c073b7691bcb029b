#pragma once

#include "game/Prelude.h"
#include "game/abilities/AbilityType.h"
#include "game/match/GameState.h"

/// The event bus: how the parts of the game tell each other what happened. Reach it through Bus().
class EventManager final : public Component {
public:
    Event<> OnDeadPlayer;
    Event<> OnSetRecord;
    /// The human chose the pose of that name.
    Event<const std::string&> OnPoseSelected;
    Event<> OnPoseCleared;
    /// A role was applied to the human.
    Event<Vantro::PlayerRole> OnRoleChanged;
    /// The human's avatar began, or stopped, climbing.
    Event<bool> OnClimbingStateChanged;
    Event<bool> OnDrawingModeChanged;
    Event<Vantro::GameState> OnGameStateChanged;
    /// The seconds left in this phase.
    Event<int> OnTimerUpdated;
    /// Somebody joined the lobby; true for a bot.
    Event<bool> OnPlayerConnected;
    /// The nickname of a caught hider, and whether it is the human.
    Event<const std::string&, bool> OnPlayerCaught;
    Event<bool> OnBannerToggled;
    /// A hider, and whether it is now invisible.
    Event<SceneObject&, bool> OnHiderInvisibilityChanged;
    /// Where somebody whistled.
    Event<Vec3> OnWhistle;
    Event<> OnWhistleRequested;
    Event<Vantro::Abilities::AbilityType> OnAbilityRequested;
    /// The seconds left of an ability's cooldown, and its whole length.
    Event<Vantro::Abilities::AbilityType, float, float> OnAbilityCooldownUpdated;
    /// True when the hunters won.
    Event<bool> OnGameOver;
    /// The index of the scene to load.
    Event<int> OnLoadSceneRequested;
};
