#pragma once

#include "engine/render/Material.h"
#include "game/Prelude.h"

#include <memory>

namespace Vantro {

/// The rules and tuning of the matches in a level. A level shares one with whatever reads it.
struct GameSettings {
    // Players

    /// The human and the bots together.
    int TotalPlayers = 5;
    int HunterCount = 1;

    // Timers, in seconds

    int LobbyTime = 15;
    /// The hiders' head start, when the human hides.
    int HidingTime = 120;
    /// How long a human hunter waits in the waiting room.
    int HunterDomeWaitTime = 20;
    int SearchTimeWhenPlayerIsHunter = 300;
    int SearchTimeWhenPlayerIsHider = 200;
    /// From the result to the next match.
    int PostGameRestartDelay = 10;

    // Materials

    /// Worn by the hiders who were never found, once the hiders have won. None leaves them as they are.
    MaterialPtr HiderHighlightMaterial;

    // Camouflage

    /// How much a hider's camouflage hides it from hunter bots; 0..1.
    float CamouflageIndexEffect = 0.8F;
    /// 0..2.
    float HunterVisionMultiplier = 1;
    /// How easily hunter bots see the human; 0..1.
    float PlayerDetectionMultiplier = 1;
    /// Applied to sampled colours; 0.1..1.5.
    float CamouflageDarkenMultiplier = 1;
    /// The range from which a hider bot draws its camouflage index; 0..1 each.
    float BotMinCamouflageIndex = 0.5F;
    float BotMaxCamouflageIndex = 0.92F;

    // The hunter bots' body, when OverrideHunterCharacterController is set

    bool OverrideHunterCharacterController = false;
    float HunterCCSlopeLimit = 45;
    Vec3 HunterCCCenter{0, 1, 0};
    float HunterCCRadius = 0.5F;
    float HunterCCHeight = 2;
    float HunterCCStepOffset = 0.3F;
    float HunterNavMeshRadius = 0.5F;
    float HunterNavMeshHeight = 2;
};

using GameSettingsPtr = std::shared_ptr<const GameSettings>;

} // namespace Vantro
