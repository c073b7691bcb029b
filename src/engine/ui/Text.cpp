/*
 * Connects the Text component to the text layout functions: measuring and drawing both pass the
 * component's fields through StyleOf, so they share one style.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UISystem.h"

namespace Engine {
namespace {

TextStyle StyleOf(const Text& text) {
    return {.fontSize = text.fontSize,
            .color = text.color,
            .alignment = text.alignment,
            .isRich = text.isRich,
            .wraps = text.wraps,
            .outlineWidth = text.outlineWidth,
            .outlineColor = text.outlineColor};
}

} // namespace

// Only `maxWidth` breaks lines here, whatever `wraps` says. Without a parent canvas, one unit
// counts as one pixel.
Vec2 Text::Measure(std::optional<float> maxWidth) const {
    const Canvas* canvas = Object().GetInParents<Canvas>();
    const float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1;
    return MeasureText(UISystem::Get().GetFonts(), text, StyleOf(*this), pixelsPerUnit, maxWidth);
}

void Text::Populate(UIMesh& mesh, const Rect& rect, Color modulate) const {
    DrawText(mesh, UISystem::Get().GetFonts(), rect, text, StyleOf(*this), modulate);
}

} // namespace Engine
