/*
 * Passes each label to DrawText through a mesh that lives for one call. The identity matrix leaves
 * the rectangle in screen pixels, and the shorter overload just fills in the style's colour.
 */
#include "engine/ui/Gui.h"

#include "engine/ui/TextLayout.h"

namespace Engine {

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Label(rect, text, style, style.textColor);
}

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style, Color color) {
    UIMesh mesh{_screen, Mat4{1}, std::nullopt, 1};
    DrawText(mesh, _fonts, rect, text,
             {.fontSize = style.fontSize,
              .color = color,
              .alignment = style.alignment,
              .isRich = false,
              .wraps = style.wraps});
}

} // namespace Engine
