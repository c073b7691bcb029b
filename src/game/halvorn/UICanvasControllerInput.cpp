/*
 * Passes on-screen control events to the HalvornInputs of the avatar the human plays. The handle
 * halvornInputs is the shared state: role changes set it, and each Virtual method resolves it anew
 * and does nothing when it is empty. The subscription made on enable catches later role changes,
 * while OnStart picks up a role that was set before it.
 */
#include "game/halvorn/UICanvasControllerInput.h"

#include "game/halvorn/HalvornInputs.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"

namespace Halvorn {

void UICanvasControllerInput::OnEnable() {
    if (EventManager* bus = Bus())
        KeepWhileEnabled(bus->OnRoleChanged.Subscribe(*this, &UICanvasControllerInput::HandleRoleChanged));
}

void UICanvasControllerInput::OnStart() {
    if (const Vantro::PlayerRoleManager* roles = Vantro::PlayerRoleManager::Instance())
        HandleRoleChanged(roles->currentRole);
}

// Any role but Hunter selects the hider's avatar. The handle is replaced only when that avatar
// exists.
void UICanvasControllerInput::HandleRoleChanged(Vantro::PlayerRole role) {
    const Vantro::PlayerRoleManager* roles = Vantro::PlayerRoleManager::Instance();
    if (!roles)
        return;
    const SceneObject* avatar =
        role == Vantro::PlayerRole::Hunter ? roles->hunterPlayer.Get() : roles->hiderPlayer.Get();
    if (avatar)
        halvornInputs = Handle<HalvornInputs>{avatar->Get<HalvornInputs>()};
}

void UICanvasControllerInput::VirtualMoveInput(Vec2 virtualMoveDirection) {
    if (HalvornInputs* target = halvornInputs)
        target->MoveInput(virtualMoveDirection);
}

void UICanvasControllerInput::VirtualLookInput(Vec2 virtualLookDirection) {
    if (HalvornInputs* target = halvornInputs)
        target->LookInput(virtualLookDirection);
}

void UICanvasControllerInput::VirtualZoomInput(float virtualZoom) {
    if (HalvornInputs* target = halvornInputs)
        target->zoom = virtualZoom;
}

// Sets the lasting jumpHeld and also goes through JumpInput, the same path a click takes; a
// release sends false to both.
void UICanvasControllerInput::VirtualJumpInput(bool virtualJumpState) {
    if (HalvornInputs* target = halvornInputs) {
        target->jumpHeld = virtualJumpState;
        target->JumpInput(virtualJumpState);
    }
}

void UICanvasControllerInput::VirtualJump() {
    if (HalvornInputs* target = halvornInputs)
        target->JumpInput(true);
}

void UICanvasControllerInput::VirtualSprintInput(bool virtualSprintState) {
    if (HalvornInputs* target = halvornInputs)
        target->sprint = virtualSprintState;
}

void UICanvasControllerInput::VirtualFire() {
    if (HalvornInputs* target = halvornInputs)
        target->fire = true;
}

// A release clears fireHeld but not fire, so a press and release between two reads of the input
// still leave a shot pending.
void UICanvasControllerInput::VirtualFireHeldInput(bool virtualFireState) {
    if (HalvornInputs* target = halvornInputs) {
        target->fireHeld = virtualFireState;
        if (virtualFireState)
            target->fire = true;
    }
}

// Unlike fire, both crouch flags drop on release.
void UICanvasControllerInput::VirtualCrouchInput(bool virtualCrouchState) {
    if (HalvornInputs* target = halvornInputs) {
        target->crouchHeld = virtualCrouchState;
        target->crouch = virtualCrouchState;
    }
}

} // namespace Halvorn
