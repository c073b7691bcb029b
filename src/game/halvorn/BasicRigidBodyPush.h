#pragma once

#include "engine/physics/CharacterController.h"
#include "game/Prelude.h"

/// Gives loose bodies that the character walks into a horizontal shove.
class BasicRigidBodyPush final : public Component {
public:
    /// Contacts moving down more steeply than this stand on the body rather than push it.
    static constexpr float StandingOnDot = -0.3F;

    /// Layers whose bodies may be pushed.
    LayerMask pushLayers;
    bool canPush = false;
    /// Impulse factor, 0.5 to 5.
    float strength = 1.1F;

private:
    void OnEnable() override;
    void Push(const CharacterHit& hit);
};
