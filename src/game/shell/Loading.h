#pragma once

#include "game/Prelude.h"

/// The boot load of the first level, for a scene to bind to a button or a start-up step.
class Loading final : public Component {
public:
    /// The scene it loads.
    static constexpr int FirstLevelIndex = 1;

    /// Loads the first level in place of the present scene, showing nothing while it does.
    void LoadSceneAsync();
};
