/*
 * Passes the request on to the player input, if set.
 */
#include "game/halvorn/MobileDisableAutoSwitchControls.h"

void MobileDisableAutoSwitchControls::DisableAutoSwitchControls() {
    if (Halvorn::PlayerInput* input = playerInput)
        input->DisableAutoSwitchControls();
}
