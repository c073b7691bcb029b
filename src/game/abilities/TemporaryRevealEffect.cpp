#include "game/abilities/TemporaryRevealEffect.h"

#include "game/abilities/MaterialOverride.h"
#include "game/abilities/OnExit.h"

namespace Vantro::Abilities {

void TemporaryRevealEffect::Initialize(MaterialPtr revealMaterial, float duration) {
    if (_isActive)
        return;
    _revealMaterial = std::move(revealMaterial);
    _duration = duration;
    StartRoutine(Reveal());
}

Routine TemporaryRevealEffect::Reveal() {
    _isActive = true;
    // Whether the reveal runs out or its body is switched off or destroyed first, the body gets its own look back.
    const auto finish = [this] {
        _isActive = false;
        if (!IsDoomed())
            Destroy();
    };
    const OnExit ending{finish};
    const MaterialOverride shown{Object(), _revealMaterial};
    co_await Seconds{_duration};
}

} // namespace Vantro::Abilities
