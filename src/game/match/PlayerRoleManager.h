#pragma once

#include "engine/camera/VirtualCamera.h"
#include "game/abilities/MaterialOverride.h"
#include "game/match/GameState.h"
#include "game/shell/Singleton.h"

namespace Vantro {

/// The human's role and the avatar that plays it: exactly one of the two avatars, and its camera, is shown. Role
/// switches and teleports cut the camera rather than blend it. A caught hider turns hunter a few seconds later.
class PlayerRoleManager final : public Singleton<PlayerRoleManager> {
public:
    using PlayerRole = Vantro::PlayerRole;

    /// From the catch of the human hider to its return as a hunter.
    static constexpr float CatchConversionDelay = 3;
    /// Frames after a cut request during which any camera change is instant.
    static constexpr int CutFrames = 2;
    /// How a cut passes from one camera to the next.
    static constexpr CameraBlend InstantCut{CameraBlend::Style::Cut, 0};
    /// The nickname the human is known by in the match's messages.
    static constexpr const char* LocalNickname = "YOU";

    // Roles

    /// Third person, hides and paints.
    Handle<SceneObject> hiderPlayer;
    /// First person, searches.
    Handle<SceneObject> hunterPlayer;
    /// The human hider has been caught and waits to become a hunter.
    bool IsCaught = false;

    // Cameras

    Handle<SceneObject> hiderCamera;
    Handle<SceneObject> hunterCamera;

    // Spawn settings

    /// Where the hunter avatar goes when the level offers no entry and there is no hider avatar to stand in for.
    Handle<SceneObject> hunterSpawnPoint;

    // State

    PlayerRole currentRole = PlayerRole::Hider;

    /// Applies `role` when it is not the current one.
    void SetRole(PlayerRole role);
    /// Applies the other role.
    void ToggleRole();
    /// The human hider was caught: it vanishes at once and comes back as a hunter after CatchConversionDelay.
    void CatchLocalPlayer();
    /// Makes the camera's moves in the next CutFrames frames instant.
    void ForceCameraCut();
    /// After a hiders' win, the human hider who was never found stands still and wears the highlight.
    void HandleGameOver(bool huntersWon);

private:
    void OnStart() override;

    void ApplyRole(PlayerRole role);
    void PlaceHunter(SceneObject& hunter) const;
    void ConvertCaughtHider();
    /// The survivor stands still: no movement, jump or dash until the next match.
    static void FreezeSurvivor(SceneObject& hider);
    void HighlightSurvivor(SceneObject& hider);
    Routine HoldCut(Handle<CameraBrain> brain);

    TaskHandle _cut;
    /// The survivor's highlight, worn over whatever else the body shows until the level reloads.
    Abilities::MaterialOverride _highlight;
    int _cutFramesLeft = 0;
};

} // namespace Vantro
