#pragma once

#include "engine/core/System.h"

namespace Engine {

/// Turns device input into pointer events, shortcuts and selection, and canvases into the frame's overlays.
class UISystem final : public System<UISystem> {
public:
    /// Whether the pointer, or any finger, is over a raycast target that its filters accept.
    bool IsPointerOverUI() const;
    /// Forgets which button the d-pad has selected.
    void ClearSelection();
};

} // namespace Engine
