#include "game/abilities/HiderInvisibilityAbility.h"

#include "engine/core/Log.h"
#include "game/abilities/Data.h"
#include "game/abilities/MaterialOverride.h"
#include "game/abilities/OnExit.h"
#include "game/audio/TemporarySound.h"
#include "game/shell/GameManager.h"

namespace Vantro::Abilities {

void HiderInvisibilityAbility::TryActivate() {
    if (_isActive || !PhaseAllows() || _cooldownTimer > 0)
        return;
    if (!InvisibleMaterial) {
        Log::Warning("InvisibleMaterial is not assigned in HiderInvisibilityAbility!");
        return;
    }
    if (!Data::ConsumeAbilityUse(AbilityType::Invisibility))
        return;
    StartRoutine(Vanish());
}

/// Keeps the hider out of sight for `Duration` seconds.
Routine HiderInvisibilityAbility::Vanish() {
    _isActive = true;
    StartCooldown();
    // Ends with the routine however it ends, so that a hider switched off while invisible is not left invisible and
    // ignored by the hunters for good.
    // The hunters hear of it while IsActive still reads true, as they heard of the start.
    const auto reappear = [this] {
        Announce(false);
        _isActive = false;
    };
    const OnExit ending{reappear};
    MaterialOverride disguise{VisualRoot ? *VisualRoot : Object(), InvisibleMaterial};
    PlaySound(1);
    Announce(true);
    co_await Seconds{Duration};
    // The body, with all painting done meanwhile, is back before the sound that tells of it.
    disguise.Release();
    PlaySound(EndPitch);
}

void HiderInvisibilityAbility::Announce(bool isInvisible) {
    if (EventManager* bus = Bus())
        bus->OnHiderInvisibilityChanged.Raise(Object(), isInvisible);
}

void HiderInvisibilityAbility::PlaySound(float pitch) const {
    Audio::PlayTemporarySound("InvisibilityAudioTemp", Object().Position(), ActivationSound, {.pitch = pitch});
}

} // namespace Vantro::Abilities
