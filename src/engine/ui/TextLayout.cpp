/*
 * Turns a UTF-8 string into textured quads. ParseText decodes it into coloured characters,
 * TextLayout::Make places their glyphs in pixels, and DrawText aligns the lines and scales the
 * result into the mesh's units; MeasureText stops after Make and scales only the size. AlignLines
 * relies on the line table that Make fills, and adds to the pens, so a second call would shift the
 * lines again.
 */
#include "engine/ui/TextLayout.h"

#include <charconv>

namespace Engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr std::string_view ColorOpen = "<color=#";
constexpr std::string_view ColorClose = "</color>";

/// One code point from the front of `text`, which it consumes; Replacement for a broken sequence.
char32_t NextCodePoint(std::string_view& text) {
    // `text` must not be empty.
    const auto lead = std::uint8_t(text.front());
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A bad lead byte or a sequence cut off by the end uses up one byte, so the caller's loop
    // always advances.
    if (length == 0 || std::ssize(text) < length) {
        text.remove_prefix(1);
        return Replacement;
    }
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // The bytes C3 A9 give 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t point = length == 1 ? lead : char32_t(lead & (0x7F >> length));
    for (int i = 1; i < length; ++i) {
        const auto next = std::uint8_t(text[std::size_t(i)]);
        if ((next >> 6) != 0x2) {
            // The byte that broke the sequence stays in `text`, as it may start a character: E2 41
            // 42 decodes to Replacement, A, B.
            text.remove_prefix(std::size_t(i));
            return Replacement;
        }
        point = (point << 6) | (next & 0x3F);
    }
    text.remove_prefix(std::size_t(length));
    // Indexed by length, to turn down code points written with more bytes than they need, such as
    // C0 80 for zero.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = point >= 0xD800 && point <= 0xDFFF;
    return point < Smallest[length] || point > 0x10FFFF || isSurrogate ? Replacement : point;
}

/// The colour of a <color=#...> tag at the front of `text`, with the tag's length.
std::optional<std::pair<Color, std::size_t>> ColorTag(std::string_view text) {
    if (!text.starts_with(ColorOpen))
        return std::nullopt;
    const std::size_t end = text.find('>', ColorOpen.size());
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = text.substr(ColorOpen.size(), end - ColorOpen.size());
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    // Parsing stops at the first character that is not a hex digit, so the end has to be checked
    // as well as the error.
    const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || last != digits.data() + digits.size())
        return std::nullopt;
    // With eight digits the lowest byte is the alpha: FF000080 is the colour FF0000 at 128 / 255,
    // about half.
    const Color color = digits.size() == 6 ? Color::Hex(value) : Color::Hex(value >> 8, float(value & 0xFF) / 255);
    return std::pair{color, end + 1};
}

// Characters that a line may break next to without a space.
bool IsIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FA1F);
}

} // namespace

std::vector<StyledCharacter> ParseText(std::string_view text, bool isRich, Color baseColor) {
    std::vector<StyledCharacter> characters;
    // A stack, so that a closing tag brings back the enclosing colour. The base colour is never
    // popped: a stray closing tag is removed from the text but changes nothing, and `back()` stays
    // valid.
    std::vector<Color> colors{baseColor};
    while (!text.empty()) {
        if (isRich && text.front() == '<') {
            if (const auto tag = ColorTag(text)) {
                colors.push_back(tag->first);
                text.remove_prefix(tag->second);
                continue;
            }
            if (text.starts_with(ColorClose)) {
                if (colors.size() > 1)
                    colors.pop_back();
                text.remove_prefix(ColorClose.size());
                continue;
            }
        }
        const char32_t character = NextCodePoint(text);
        // Leaves a single line break for a CR LF pair.
        if (character != '\r')
            characters.push_back({character, colors.back()});
    }
    return characters;
}

TextLayout TextLayout::Make(Fonts& fonts, const std::vector<StyledCharacter>& text, int pixelSize,
                            std::optional<float> maxWidth) {
    TextLayout layout;
    if (text.empty())
        return layout;
    const LineMetrics metrics = fonts.Metrics(pixelSize);
    std::vector<std::size_t> lineStarts{0};
    Vec2 pen{0, -metrics.ascender};
    // Where the current line may break: the first glyph that would move down, and its pen.
    std::optional<std::pair<std::size_t, float>> breakPoint;

    const auto newLine = [&] {
        // The next glyph to be placed starts the line, so a text that ends in a line break gets an
        // empty last line.
        lineStarts.push_back(layout.glyphs.size());
        pen = {0, pen.y - metrics.lineHeight};
        breakPoint.reset();
    };
    for (const auto& [character, color] : text) {
        if (character == '\n') {
            newLine();
            continue;
        }
        const Glyph& glyph = fonts.Get(character, pixelSize);
        const bool lineHasGlyphs = layout.glyphs.size() > lineStarts.back();
        // A space never wraps but hangs over the edge. A line must have a glyph before it can
        // wrap, so one wider than `maxWidth` still gets placed.
        if (maxWidth && character != ' ' && lineHasGlyphs && pen.x + glyph.advance > *maxWidth) {
            if (IsIdeograph(character) || !breakPoint) {
                newLine();
            } else {
                // Carries the unfinished word down. With advances of 10 and a limit of 55, the
                // last letter of "aa bbb" would end at 60; the break is at glyph 3, pen 30, so the
                // first two b's move to 0 and 10 and the third follows at 20.
                const auto [first, shift] = *breakPoint;
                lineStarts.push_back(first);
                for (std::size_t i = first; i < layout.glyphs.size(); ++i)
                    layout.glyphs[i].pen += Vec2{-shift, -metrics.lineHeight};
                pen = {pen.x - shift, pen.y - metrics.lineHeight};
                breakPoint.reset();
            }
        }
        if (IsIdeograph(character))
            breakPoint = {layout.glyphs.size(), pen.x};
        layout.glyphs.push_back({character, glyph, pen, color});
        pen.x += glyph.advance;
        if (character == ' ' || IsIdeograph(character))
            breakPoint = {layout.glyphs.size(), pen.x};
    }

    // Closing entry: line i covers the glyphs from lineStarts[i] up to, but not including,
    // lineStarts[i + 1].
    lineStarts.push_back(layout.glyphs.size());
    for (std::size_t line = 0; line + 1 < lineStarts.size(); ++line) {
        float width = 0;
        // Spaces at the end of a line take no room.
        for (std::size_t i = lineStarts[line + 1]; i > lineStarts[line]; --i) {
            const PlacedGlyph& last = layout.glyphs[i - 1];
            if (last.glyph.box.size.x > 0) {
                width = last.pen.x + last.glyph.advance;
                break;
            }
        }
        layout.lineWidths.push_back(width);
    }
    const auto lines = float(layout.lineWidths.size());
    // Line height counts only between baselines: ascender 20, descender -5, line height 30 and
    // three lines give 25 + 60 = 85.
    layout.size = {*std::ranges::max_element(layout.lineWidths),
                   metrics.ascender - metrics.descender + (lines - 1) * metrics.lineHeight};
    layout.lineStarts = std::move(lineStarts);
    return layout;
}

void TextLayout::AlignLines(float width, float alignment) {
    for (std::size_t line = 0; line < lineWidths.size(); ++line) {
        // Whole pixels, so that the glyphs stay sharp.
        const float shift = std::round((width - lineWidths[line]) * alignment);
        for (std::size_t i = lineStarts[line]; i < lineStarts[line + 1]; ++i)
            glyphs[i].pen.x += shift;
    }
}

} // namespace Engine

namespace Engine {
namespace {

int PixelSizeOf(float fontSize, float pixelsPerUnit) {
    return std::max(int(std::lround(fontSize * pixelsPerUnit)), 1);
}

} // namespace

Vec2 MeasureText(Fonts& fonts, std::string_view text, const TextStyle& style, float pixelsPerUnit,
                 std::optional<float> maxWidth) {
    // Glyphs exist only in whole pixel sizes. Font size 15 at 1.25 pixels per unit is 18.75,
    // rounded to 19, so a pixel then counts as 15 / 19 units and the text keeps its nominal size.
    const int pixelSize = PixelSizeOf(style.fontSize, pixelsPerUnit);
    const float unitsPerPixel = style.fontSize / float(pixelSize);
    if (maxWidth)
        *maxWidth /= unitsPerPixel;
    return TextLayout::Make(fonts, ParseText(text, style.isRich, style.color), pixelSize, maxWidth).size *
           unitsPerPixel;
}

void DrawText(UIMesh& mesh, Fonts& fonts, const Rect& rect, std::string_view text, const TextStyle& style,
              Color modulate) {
    // A font size of zero would make `unitsPerPixel` zero, which the width is divided by.
    if (text.empty() || style.fontSize <= 0)
        return;
    const int pixelSize = PixelSizeOf(style.fontSize, mesh.PixelsPerUnit());
    // The glyphs are drawn at the size they were rasterised for, whatever rounding did to it.
    const float unitsPerPixel = style.fontSize / float(pixelSize);
    const float width = rect.size.x / unitsPerPixel;

    TextLayout layout = TextLayout::Make(fonts, ParseText(text, style.isRich, style.color), pixelSize,
                                         style.wraps ? std::optional{width} : std::nullopt);
    layout.AlignLines(width, style.alignment.x);
    // The block's top left corner; AlignLines has already dealt with the horizontal part. For a
    // rectangle 100 high and text 40 high, alignment 0.5 puts it 60 * 0.5 = 30 below the top.
    const Vec2 origin = mesh.SnapToPixel(
        {rect.position.x, rect.Max().y - (rect.size.y - layout.size.y * unitsPerPixel) * (1 - style.alignment.y)});
    const auto place = [&](const Glyph& glyph, Vec2 pen, Color tint) {
        if (glyph.page)
            mesh.AddQuad({origin + (pen + glyph.box.position) * unitsPerPixel, glyph.box.size * unitsPerPixel},
                         glyph.uv, tint * modulate, glyph.page);
    };

    if (style.outlineWidth > 0) {
        // At least one pixel, so that a thin outline does not vanish at small scales.
        const int outline = std::max(int(std::lround(style.outlineWidth / unitsPerPixel)), 1);
        // All outlines go into the mesh before any fill, so that a letter's outline does not cover
        // its neighbour. The alpha of the character's own colour fades its outline too.
        for (const auto& placed : layout.glyphs)
            place(fonts.Get(placed.character, pixelSize, outline), placed.pen,
                  style.outlineColor.WithAlpha(style.outlineColor.a * placed.color.a));
    }
    for (const auto& placed : layout.glyphs)
        place(placed.glyph, placed.pen, placed.color);
}

} // namespace Engine
