/*
 * Checks the phase, the cooldown and both assets, spends a use, then spawns a sphere at the
 * hunter's position and hands it the settings of the reveal. The assets are checked before the use
 * is spent, so a missing template or material costs neither a use nor a cooldown.
 */
#include "game/abilities/HunterSphereAbility.h"

#include "engine/core/Log.h"
#include "game/abilities/Data.h"
#include "game/abilities/HunterRevealSphere.h"
#include "game/abilities/HunterSounds.h"

namespace Vantro::Abilities {

void HunterSphereAbility::TryActivate() {
    if (!PhaseAllows() || _cooldownTimer > 0)
        return;
    if (!SphereTemplate) {
        Log::Warning("SphereTemplate is not assigned in HunterSphereAbility!");
        return;
    }
    if (!RevealMaterial) {
        Log::Warning("RevealMaterial is not assigned in HunterSphereAbility!");
        return;
    }
    if (!Data::ConsumeAbilityUse(AbilityType::Sphere))
        return;
    StartCooldown();
    SceneObject& sphere = Instantiate(SphereTemplate, {Object().Position(), {}});
    Audio::PlayTemporarySound("HunterSphereAudioTemp", Object().Position(), ActivationSound, HunterAbilitySound);
    sphere.GetOrAdd<HunterRevealSphere>().Initialize(MaxRadius, ExpandTime, RevealMaterial, RevealDuration);
}

} // namespace Vantro::Abilities
