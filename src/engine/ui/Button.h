#pragma once

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace Engine {

/// Something to click. It shows when it is hovered, pressed, selected or disabled without touching any graphic's
/// `color`, so that stays free to carry a meaning.
class Button final : public Component, public PointerHandler {
public:
    Event<> OnClick;
    bool interactable = true;
    /// Each of these clicks the button while it is visible and interactable.
    std::vector<Key> shortcuts;
};

} // namespace Engine
