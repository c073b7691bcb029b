#pragma once

#include "game/Prelude.h"

namespace UI {

/// Sits on a colour button of the painting window and shows its selection outline.
class PaletteColorButtonRef final : public Component {
public:
    /// Shown while the button's colour is the chosen one.
    Handle<SceneObject> outlineObject;

    /// Shows or hides the outline, when there is one.
    void SetOutlineActive(bool isActive) {
        if (SceneObject* outline = outlineObject)
            outline->SetActive(isActive);
    }
};

} // namespace UI
