#pragma once

#include "engine/ui/Fonts.h"
#include "engine/ui/UIMesh.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

/// A character of a text with the colour its tags give it.
struct StyledCharacter {
    char32_t character = 0;
    Color color;
};

/// Decodes UTF-8 and, when `isRich`, takes out <color=#RRGGBB> (or #RRGGBBAA) and </color> tags. Anything that is not
/// such a tag stays as written, and a broken byte sequence becomes U+FFFD.
std::vector<StyledCharacter> ParseText(std::string_view text, bool isRich, Color baseColor);

/// Text broken into lines and placed, in pixels. The origin is the top left of the block, y up, so every line's
/// baseline lies below zero.
struct TextLayout {
    struct PlacedGlyph {
        char32_t character = 0;
        Glyph glyph;
        /// The pen on the baseline.
        Vec2 pen;
        Color color;
    };

    std::vector<PlacedGlyph> glyphs;
    /// The width of each line.
    std::vector<float> lineWidths;
    /// The index of each line's first glyph, and one past the last glyph.
    std::vector<std::size_t> lineStarts;
    Vec2 size;

    /// Breaks lines at line breaks and, given `maxWidth`, between words or, in a word too long for a line, between
    /// characters. Lines are placed at the left; Align moves them.
    static TextLayout Make(Fonts& fonts, const std::vector<StyledCharacter>& text, int pixelSize,
                           std::optional<float> maxWidth);

    /// Moves each line within a box `width` wide by `alignment.x`: 0 left, 0.5 centred, 1 right.
    void AlignLines(float width, float alignment);
};

/// How a block of text is drawn; sizes in the mesh's local units.
struct TextStyle {
    float fontSize = 24;
    Color color = Colors::White;
    /// (0, 0) puts the text at the bottom left of its rectangle, (1, 1) at the top right.
    Vec2 alignment{0.5F};
    bool isRich = true;
    bool wraps = true;
    /// 0 draws no outline.
    float outlineWidth = 0;
    Color outlineColor = Colors::Black;
};

/// Draws `text` into `rect` of `mesh`, with each colour multiplied by `modulate`.
void DrawText(UIMesh& mesh, Fonts& fonts, const Rect& rect, std::string_view text, const TextStyle& style,
              Color modulate = Colors::White);

/// The width and height that `text` takes, in the units of `fontSize`, drawn at `pixelsPerUnit`.
Vec2 MeasureText(Fonts& fonts, std::string_view text, const TextStyle& style, float pixelsPerUnit,
                 std::optional<float> maxWidth);

} // namespace Engine
