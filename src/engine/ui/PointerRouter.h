#pragma once

#include "engine/input/Input.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UIFrame.h"

#include <map>

namespace Engine {

class Button;

/// Follows the mouse and every finger, and sends their presses, drags, releases and clicks to handlers.
///
/// A press goes to the nearest object with enabled handlers at or above the graphic that was hit; that pointer's drags
/// and its release go to the same object, wherever the pointer has gone. A drag that starts on a handler that takes
/// no drags, like a button, passes to the nearest one above that does, like a scroll view.
class PointerRouter {
public:
    /// Pixels at 720p that a pointer must move before a drag passes on.
    static constexpr float DragThreshold = 10;

    /// Sends this frame's events.
    void Update(const UIFrame& frame, const Input& input);
    /// Releases every pointer where it was, with no click.
    void ReleaseAll();

    /// True when some pointer went down this frame.
    bool WasAnyPressed() const { return _wasAnyPressed; }

private:
    struct Press {
        Handle<SceneObject> target;
        Vec2 position;
        Vec2 pressedAt;
    };

    void Down(const UIFrame& frame, int pointer, Vec2 position);
    void Move(int pointer, Vec2 position);
    void Up(const UIFrame& frame, int pointer);
    void Hover(const UIFrame& frame, const Input& input);
    void Wheel(const UIFrame& frame, const Input& input);
    /// Hands a drag from a target that takes none to the nearest object above it that does.
    void PassDragOn(Press& press, const PointerEvent& event);

    std::map<int, Press> _presses;
    Handle<Button> _hovered;
    bool _wasAnyPressed = false;
};

} // namespace Engine
