#pragma once

#include "game/Prelude.h"

namespace UI {

/// Shows a button's key only while the player is not using touch: a finger has no key to press.
class KeyHint final : public Component {
public:
    /// The cap that names the key.
    Handle<SceneObject> keyCap;

protected:
    void OnUpdate() override;
};

} // namespace UI
