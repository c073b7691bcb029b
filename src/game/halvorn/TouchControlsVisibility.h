#pragma once

#include "game/Prelude.h"

#include <vector>

namespace Halvorn {

/// Shows the on-screen stick and action buttons while touch is in use, and the hunter's own buttons only to a hunter.
/// With keys and a mouse the screen shows the keys instead, on the buttons that stay.
class TouchControlsVisibility final : public Component {
public:
    /// Shown while touch is the pointer in use.
    std::vector<Handle<SceneObject>> touchOnly;
    /// Shown while touch is in use and the human plays the hunter.
    std::vector<Handle<SceneObject>> hunterOnly;

private:
    void OnUpdate() override;
};

} // namespace Halvorn
