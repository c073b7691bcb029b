#pragma once

#include "engine/render/Material.h"
#include "game/Prelude.h"

namespace Vantro::Abilities {

/// Shows one body through walls for a few seconds, then removes itself. A second touch while it runs neither extends
/// nor restarts it.
class TemporaryRevealEffect final : public Component {
public:
    /// Starts the reveal; ignored while one runs.
    void Initialize(MaterialPtr revealMaterial, float duration);

    bool IsActive() const { return _isActive; }

private:
    Routine Reveal();

    MaterialPtr _revealMaterial;
    float _duration = 0;
    bool _isActive = false;
};

} // namespace Vantro::Abilities
