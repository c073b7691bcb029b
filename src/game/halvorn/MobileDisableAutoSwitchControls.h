#pragma once

#include "game/halvorn/PlayerInput.h"

/// Pins its player input's control scheme when it starts, for phone builds where a stray device must not switch it.
class MobileDisableAutoSwitchControls final : public Component {
public:
    /// The input whose automatic switching is turned off.
    Handle<Halvorn::PlayerInput> playerInput;

    /// Tells `playerInput` never to switch schemes by itself.
    void DisableAutoSwitchControls();

private:
    void OnStart() override { DisableAutoSwitchControls(); }
};
