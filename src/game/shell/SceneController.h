#pragma once

#include "game/Prelude.h"

namespace Vantro::Core {

/// Loads scene `sceneIndex` in place of the present one and ends once it is in; at once when the index does not exist,
/// which is logged.
Routine LoadScene(int sceneIndex);

/// Loads the scene that a level button asks for, behind the loading window.
class SceneController final : public Component {
public:
    /// Opens the loading window and loads scene `sceneIndex`. An index that does not exist is logged, and the window
    /// closes again.
    void HandleLoadSceneRequested(int sceneIndex);

private:
    void OnEnable() override;
    Routine LoadBehindWindow(int sceneIndex);
};

} // namespace Vantro::Core
