#pragma once

#include "game/Prelude.h"

namespace Halvorn {

/// The current control input of one character: what its controller, gun, whistle and camera read each frame. The
/// human's devices, the on-screen controls and the bot states all write it the same way, so nothing that reads it
/// needs to know who drives the character. A value stays until a writer replaces it; only the consumers clear the
/// one-shot flags.
class HalvornInputs final : public Component {
public:
    /// The preference that scales look input; the settings window writes it.
    static constexpr std::string_view SensitivityKey = "CameraSensitivityRaw";
    /// The sensitivity at which look input passes unscaled.
    static constexpr float DefaultSensitivity = 0.35F;

    // Character input values

    /// Movement request, x to the right and y forward; at most 1 long.
    Vec2 move;
    /// Camera turn request, x yaw and y pitch (positive looks down), already scaled by the sensitivity.
    Vec2 look;
    /// One-shot jump request.
    bool jump = false;
    /// The jump control is held down.
    bool jumpHeld = false;
    /// Sprint or dash request.
    bool sprint = false;
    /// The first-person avatar stands on the ground; its controller writes it.
    bool IsGround = false;
    /// Zoom request; positive brings the camera closer.
    float zoom = 0;
    /// One-shot fire request.
    bool fire = false;
    /// The fire control is held down.
    bool fireHeld = false;
    bool middleClick = false;
    bool crouch = false;
    /// The crouch control is held down: climbing down.
    bool crouchHeld = false;
    /// Last pointer position in screen pixels.
    Vec2 pointerPosition;
    bool debugSwitchRole = false;
    /// One-shot whistle request.
    bool whistle = false;

    // Movement settings

    /// Speed follows the stick's deflection; otherwise any movement is full speed.
    bool analogMovement = false;
    /// Movement and jumping are switched off, as while painting.
    bool disableMovement = false;

    // Mouse cursor settings

    /// The cursor should be locked to the window.
    bool cursorLocked = true;
    /// Device look input is taken.
    bool cursorInputForLook = true;

    /// Zero while movement is disabled; otherwise `value`, shortened to length 1.
    void MoveInput(Vec2 value);
    /// `value` scaled by the camera-sensitivity preference.
    void LookInput(Vec2 value);
    /// A jump request, refused while movement is disabled.
    void JumpInput(bool value) { jump = value && !disableMovement; }
    void SprintInput(bool value) { sprint = value; }
    void ZoomInput(float value) { zoom = value; }
    void FireInput(bool value) { fire = value; }
    void MiddleClickInput(bool value) { middleClick = value; }
    void CrouchInput(bool value) { crouch = value; }
    void PointerPositionInput(Vec2 value) { pointerPosition = value; }
    void DebugSwitchRoleInput(bool value) { debugSwitchRole = value; }
    void WhistleInput(bool value) { whistle = value; }
    /// Locks the mouse cursor to the window when true, frees it when false.
    void SetCursorState(bool locked);

    // Device messages, one per action, sent by PlayerInput when the action's value changes.

    void OnMove(Vec2 value) { MoveInput(value); }
    /// Ignored while device look is off.
    void OnLook(Vec2 value);
    void OnJump(bool pressed) { JumpInput(pressed); }
    void OnSprint(bool pressed) { sprint = pressed; }
    /// A wheel delivers a 2D value, whose y is taken.
    void OnZoom(Vec2 wheel) { zoom = wheel.y; }
    void OnZoom(float value) { zoom = value; }
    void OnFire(bool pressed) { fire = pressed; }
    void OnMiddleClick(bool pressed) { middleClick = pressed; }
    void OnCrouch(bool pressed) { crouch = pressed; }
    void OnPointerPosition(Vec2 value) { pointerPosition = value; }
    void OnDebugSwitchRole(bool pressed) { debugSwitchRole = pressed; }
    void OnWhistle(bool pressed) { whistle = pressed; }

private:
    void OnFocusChanged(bool hasFocus) override;
    /// Whether this is the state the human's devices drive now, as opposed to a bot's or a hidden avatar's.
    bool IsDrivenByDevices() const;
};

} // namespace Halvorn
