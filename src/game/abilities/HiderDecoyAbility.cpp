/*
 * Spends one use of the ability to place a decoy where the hider stands, then dresses it in the
 * hider's present look and plays the spawn sound. Phase, cooldown and template are checked before
 * the use is consumed, and the cooldown starts only once that has succeeded, so a refused attempt
 * costs nothing.
 */
#include "game/abilities/HiderDecoyAbility.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/abilities/Data.h"
#include "game/audio/TemporarySound.h"

namespace Vantro::Abilities {

void HiderDecoyAbility::TrySpawnDecoy() {
    if (!PhaseAllows() || _cooldownTimer > 0)
        return;
    if (!DecoyTemplate) {
        Log::Warning("DecoyTemplate is not assigned in HiderDecoyAbility!");
        return;
    }
    if (!Data::ConsumeAbilityUse(AbilityType::Decoy))
        return;
    StartCooldown();
    SceneObject& decoy = Instantiate(DecoyTemplate, Object().GetPlacement());
    CopyMaterials(decoy);
    Audio::PlayTemporarySound("DecoyAudioTemp", Object().Position(), SpawnSound);
}

void HiderDecoyAbility::CopyMaterials(SceneObject& decoy) const {
    const SceneObject* visualRoot = PlayerVisualRoot;
    const std::vector<Renderer*> sources =
        (visualRoot ? *visualRoot : Object()).GetAllInChildren<Renderer>(Inactive::Include);
    for (Renderer* target : decoy.GetAllInChildren<Renderer>(Inactive::Include)) {
        // Renderers are paired by object name and the first match wins; a decoy renderer without a
        // namesake keeps the materials of its template.
        const auto source = std::ranges::find_if(
            sources, [target](const Renderer* r) { return r->Object().Name() == target->Object().Name(); });
        // The very material objects, so the decoy shows the painting and follows the painting still to come.
        if (source != sources.end())
            target->materials = (*source)->materials;
    }
}

} // namespace Vantro::Abilities
