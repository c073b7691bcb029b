#pragma once

#include "engine/ui/Button.h"
#include "game/Prelude.h"

namespace UI {

/// A button that asks for a level to be loaded, behind the loading window.
class UILevelButton final : public Component {
public:
    /// Build index of the scene to load, such as 1 for the first level.
    int targetSceneIndex = 1;

    /// Raises OnLoadSceneRequested, or warns when there is no bus to raise it on.
    void OnLevelButtonClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Handle<Button> _button;
};

} // namespace UI
