#pragma once

#include "game/Prelude.h"
#include "game/match/GameState.h"

namespace Halvorn {

class HalvornInputs;

/// The bridge from the on-screen controls to the input state of whichever avatar the human plays now. Each entry
/// point does nothing while there is no target.
class UICanvasControllerInput final : public Component {
public:
    // Output

    /// The current target; retargeted whenever the role changes.
    Handle<HalvornInputs> halvornInputs;

    void VirtualMoveInput(Vec2 virtualMoveDirection);
    void VirtualLookInput(Vec2 virtualLookDirection);
    /// Zoom as it is, with no sensitivity factor.
    void VirtualZoomInput(float virtualZoom);
    /// The held state of the jump control, which also climbs.
    void VirtualJumpInput(bool virtualJumpState);
    /// A jump click.
    void VirtualJump();
    void VirtualSprintInput(bool virtualSprintState);
    /// A fire click.
    void VirtualFire();
    /// The held state of the fire control; a press also fires.
    void VirtualFireHeldInput(bool virtualFireState);
    /// The held state of the climb-down control.
    void VirtualCrouchInput(bool virtualCrouchState);

    /// Targets the input state of the avatar that plays `role`; keeps the old target when that avatar is missing.
    void HandleRoleChanged(Vantro::PlayerRole role);

private:
    void OnEnable() override;
    void OnStart() override;
};

} // namespace Halvorn
