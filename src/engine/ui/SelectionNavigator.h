#pragma once

#include "engine/input/Input.h"
#include "engine/ui/UIFrame.h"

namespace Engine {

class Button;

/// Moves a selection between the buttons of one window with the d-pad, and clicks the selected one with the A button.
class SelectionNavigator {
public:
    /// The key that clicks the selected button.
    static constexpr Key SubmitKey = Key::PadA;

    /// Moves or clicks for this frame's d-pad presses, among the visible, interactable buttons within `scope`; true
    /// when it clicked.
    bool Update(const UIFrame& frame, const Input& input, const SceneObject* scope);

    Button* Selected() const { return _selected.Get(); }
    void Select(Button* button) { _selected = button; }

private:
    struct Candidate {
        Button* button;
        Vec2 center;
    };

    static std::vector<Candidate> Candidates(const UIFrame& frame, const SceneObject* scope);
    /// The nearest candidate from `from` in `direction`, favouring those straight ahead; null when none lies that way.
    static Button* Nearest(const std::vector<Candidate>& candidates, const Candidate& from, Vec2 direction);

    Handle<Button> _selected;
};

} // namespace Engine
