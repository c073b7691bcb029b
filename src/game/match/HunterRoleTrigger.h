#pragma once

#include "engine/physics/Collider.h"
#include "game/Prelude.h"
#include "game/match/GameState.h"

namespace Vantro {

/// The lobby's hunter platform: whoever stands on it when the lobby ends becomes the hunter. Its object carries a
/// trigger collider, which reports the human's capsule (tagged "Player").
class HunterRoleTrigger final : public Component, public TriggerListener {
public:
    /// The tag of the colliders that count as the human.
    static constexpr std::string_view PlayerTag = "Player";

    // Visuals

    /// The label above the platform; hidden while the human stands on it.
    Handle<SceneObject> platformText;
    /// The glow and sparkles; gone once the platform is taken for the match.
    Handle<SceneObject> platformFX;

    /// The human stands on the platform.
    bool IsPlayerInTrigger() const { return _isPlayerInTrigger; }
    /// Taken for this match: contacts change nothing until the next lobby.
    bool IsLocked() const { return _isLocked; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnStart() override;
    void HandleGameStateChanged(GameState state);
    void ResetPlatform();
    void Lock();

    bool _isPlayerInTrigger = false;
    bool _isLocked = false;
};

} // namespace Vantro
