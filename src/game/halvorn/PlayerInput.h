#pragma once

#include "game/Prelude.h"

#include <optional>

namespace Halvorn {

class HalvornInputs;

/// The family of devices whose bindings are in use.
enum class ControlScheme { KeyboardMouse, Gamepad };

/// "KeyboardMouse" or "Gamepad".
std::string_view ToString(ControlScheme scheme);

/// The avatar's device input: turns the keys, mouse and gamepad into one message per action for the HalvornInputs on
/// the same object, whenever an action's value changes, and answers for the held actions "Jump" and "Crouch". The
/// scheme follows the device last used unless automatic switching is off. A disabled one is inert, as on bots.
///
/// The whistle's keys belong to the match screen's whistle button, which would otherwise whistle a second time.
class PlayerInput final : public Component {
public:
    /// Degrees of look per pixel of mouse motion.
    float mouseLookGain = 0.12F;
    /// Degrees a second of look with the right stick fully over.
    float stickLookGain = 160;
    /// Zoom input a second while the d-pad is held up or down.
    float dpadZoomRate = 200;

    /// The scheme whose bindings count now.
    ControlScheme CurrentControlScheme() const { return _scheme; }
    /// Whether the current scheme is `scheme`.
    bool IsCurrent(ControlScheme scheme) const { return _scheme == scheme; }
    /// Switches to `scheme`. Throws std::logic_error while the component is not active and enabled.
    void SwitchCurrentControlScheme(ControlScheme scheme);
    /// Whether the scheme follows the device last used.
    bool IsAutoSwitching() const { return _autoSwitch; }
    /// Keeps the current scheme whatever device is used.
    void DisableAutoSwitchControls() { _autoSwitch = false; }

    /// Whether the action of that name is held: "Jump" or "Crouch". Unknown names and an inert component say false.
    bool IsActionPressed(std::string_view action) const;
    /// Whether the bindings are live: false on a disabled (inert) component.
    bool HasActions() const { return IsActiveAndEnabled(); }

private:
    /// What each action last delivered, so that only changes are sent.
    struct Delivered {
        Vec2 move;
        Vec2 look;
        Vec2 pointer;
        bool jump = false;
        bool sprint = false;
        bool fire = false;
        bool middle = false;
        bool crouch = false;
        float zoom = 0;
    };

    void OnEnable() override;
    void OnUpdate() override;

    void FollowLastDevice();
    /// Whether look and fire go to the world: not while a window other than the match controls is open.
    static bool IsWorldInputAllowed();
    Vec2 ReadMove() const;
    Vec2 ReadLook() const;
    float ReadZoom() const;
    void Deliver(HalvornInputs& inputs, const Delivered& now);

    ControlScheme _scheme = ControlScheme::KeyboardMouse;
    bool _autoSwitch = true;
    /// The cursor was captured in the last frame.
    bool _wasCaptured = false;
    /// Empty until the first frame after enabling, so that held values are sent again when an avatar comes back.
    std::optional<Delivered> _delivered;
};

} // namespace Halvorn
