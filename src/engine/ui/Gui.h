#pragma once

#include "engine/core/Color.h"
#include "engine/render/Overlay.h"

#include <string_view>

namespace Engine {

class Fonts;

/// How an immediate-mode label looks.
struct GuiStyle {
    /// In screen pixels.
    float fontSize = 16;
    /// (0, 1) puts the text at the top left of its rectangle.
    Vec2 alignment{0, 1};
    Color textColor = Colors::White;
    bool wraps = false;
};

/// Draws debug labels straight onto the screen, over every canvas, for the length of one frame. Handlers of
/// UISystem::OnGui are given one.
class Gui {
public:
    Gui(Overlay& screen, Fonts& fonts) : _screen(screen), _fonts(fonts) {}

    /// `rect` is in screen pixels from the bottom left. Tags in the text are shown as written.
    void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
    /// The same in another colour.
    void Label(const Rect& rect, std::string_view text, const GuiStyle& style, Color color);

private:
    Overlay& _screen;
    Fonts& _fonts;
};

} // namespace Engine
