#pragma once

#include "engine/input/Input.h"
#include "game/Prelude.h"
#include "game/abilities/AbilityType.h"

namespace Vantro::Abilities {

/// What every ability of the human shares: it answers requests of its own type on the bus, counts its cooldown down
/// and reports it every frame it runs, and has a hot-key that uses a charge or, without one, offers a rewarded
/// advertisement for one.
///
/// A subclass names its type and key, and carries out its activation with its own gates.
class Ability : public Component {
public:
    /// Seconds from an activation until the ability can be used again, whatever its effect's length.
    float Cooldown = 5;

    /// Which ability this is.
    virtual AbilityType Type() const = 0;
    /// The keyboard key that uses it.
    virtual Key HotKey() const = 0;
    /// Checks the gates in order and, when all pass, spends a charge and starts the effect.
    virtual void TryActivate() = 0;

    /// Seconds left of the cooldown; 0 when ready.
    float RemainingCooldown() const { return _cooldownTimer; }
    /// The longest cooldown left among the live abilities of `type`; 0 when there is none. A button that was hidden
    /// while a cooldown ended reads its true state here.
    static float RemainingCooldown(AbilityType type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Starts the cooldown; called by an activation that passed its gates.
    void StartCooldown() { _cooldownTimer = Cooldown; }
    /// False, with the match loop present, in the phases in which the ability may not be used.
    virtual bool PhaseAllows() const = 0;

    float _cooldownTimer = 0;

private:
    void OnRequested(AbilityType type);
    void CountDown();
    void CheckHotKey();
};

/// The phases gate: an ability for a hider is refused in the lobby and after the match; one for the hunter works
/// only while seeking. Without a match loop every phase passes.
bool IsHiderPhase();
bool IsSeekingPhase();

} // namespace Vantro::Abilities
