/*
 * Checks for a touchscreen on each update and switches the cap only on a difference.
 */
#include "game/ui/KeyHint.h"

#include "engine/input/Input.h"

namespace UI {

void KeyHint::OnUpdate() {
    SceneObject* cap = keyCap;
    const bool shows = !Input::Get().HasTouchscreen();
    if (cap && cap->IsActiveSelf() != shows)
        cap->SetActive(shows);
}

} // namespace UI
