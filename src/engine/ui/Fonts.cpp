/*
 * Rasterises glyphs with FreeType when they are first asked for and packs them into texture pages.
 * Get looks a glyph up by character, size and outline; on a miss Rasterise renders it and Place
 * copies it into the last page, or into a new one if it does not fit. At the page limit Forget
 * drops every page and cached glyph, so a reference from Get holds only until a later call empties
 * the cache.
 */
#include "engine/ui/Fonts.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <stdexcept>

namespace Engine {
namespace {

/// Empty pixels around each glyph in the atlas, so that filtering never bleeds in a neighbour.
constexpr int GlyphPadding = 1;
// FreeType measures in 1/64 pixel: an advance of 672 is 10.5 pixels.
constexpr float FixedPoint = 64;
/// Pixel sizes are kept to this range, so that a bad size cannot ask for an enormous bitmap.
constexpr int MinPixelSize = 4;
constexpr int MaxPixelSize = 256;

} // namespace

struct Fonts::Library {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    FT_Stroker stroker = nullptr;

    // The stroker and faces belong to the library, so they go first. The checks cover a
    // constructor that threw half way.
    ~Library() {
        if (stroker)
            FT_Stroker_Done(stroker);
        for (FT_Face face : faces)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

struct Fonts::Page {
    TexturePtr texture;
    // Points into itself and into `nodes`, so a page must stay at its address and `nodes` must
    // keep its size once this is initialised.
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;

    Page() : texture(std::make_shared<Texture>(Bitmap{PageSize, PageSize, Colors::White.WithAlpha(0)})) {
        nodes.resize(PageSize);
        stbrp_init_target(&packer, PageSize, PageSize, nodes.data(), int(nodes.size()));
    }
};

std::vector<std::filesystem::path> Fonts::DefaultFiles() {
    return {VANTRO_FONT, VANTRO_FALLBACK_FONT};
}

Fonts::Fonts(const std::vector<std::filesystem::path>& files) : _library(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&_library->library) != 0)
        throw std::runtime_error("FreeType cannot start");
    for (const auto& file : files) {
        FT_Face face = nullptr;
        if (FT_New_Face(_library->library, file.c_str(), 0, &face) != 0) {
            Log::Warning("[Fonts] Cannot open the font {}", file.string());
            continue;
        }
        _library->faces.push_back(face);
    }
    if (_library->faces.empty())
        throw std::runtime_error("No font could be opened");
    FT_Stroker_New(_library->library, &_library->stroker);
}

Fonts::~Fonts() = default;

bool Fonts::Has(char32_t character) const {
    return std::ranges::any_of(_library->faces, [&](FT_Face face) { return FT_Get_Char_Index(face, character) != 0; });
}

LineMetrics Fonts::Metrics(int pixelSize) {
    FT_Face face = _library->faces.front();
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::clamp(pixelSize, MinPixelSize, MaxPixelSize)));
    const FT_Size_Metrics& metrics = face->size->metrics;
    return {float(metrics.ascender) / FixedPoint, float(metrics.descender) / FixedPoint,
            float(metrics.height) / FixedPoint};
}

const Glyph& Fonts::Get(char32_t character, int pixelSize, int outline) {
    // Clamped before the key is made, so sizes 256 and 300 share one entry.
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    outline = std::clamp(outline, 0, pixelSize);
    const Key key{character, pixelSize, outline};
    if (const auto found = _glyphs.find(key); found != _glyphs.end())
        return found->second;
    // Rasterise finishes before the insertion, so if it empties the cache the new glyph still goes
    // in afterwards, along with its new page.
    return _glyphs.emplace(key, Rasterise(character, pixelSize, outline)).first->second;
}

Glyph Fonts::Rasterise(char32_t character, int pixelSize, int outline) {
    FT_Face face = _library->faces.front();
    FT_UInt index = 0;
    // The order of the files is the order of preference. If no face has the character, index ends
    // at 0 and the first face draws its missing-glyph shape.
    for (FT_Face candidate : _library->faces)
        if ((index = FT_Get_Char_Index(candidate, character)) != 0) {
            face = candidate;
            break;
        }
    Glyph glyph;
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
        return glyph;
    // Taken before stroking, so an outline does not widen the spacing.
    glyph.advance = float(face->glyph->advance.x) / FixedPoint;

    FT_Glyph shape = nullptr;
    if (FT_Get_Glyph(face->glyph, &shape) != 0)
        return glyph;
    if (outline > 0 && shape->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker_Set(_library->stroker, FT_Fixed(float(outline) * FixedPoint), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Keeps the outer border only, which yields a solid shape grown on each side by the
        // outline's width.
        FT_Glyph_StrokeBorder(&shape, _library->stroker, false, true);
    }
    // On success the bitmap replaces `shape` and the old one is freed; on failure `shape` is
    // untouched. Either way one FT_Done_Glyph below is right.
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(shape);
        const int width = int(bitmap->bitmap.width);
        const int height = int(bitmap->bitmap.rows);
        // A space has no pixels: it keeps its advance but gets no box or page.
        if (width > 0 && height > 0) {
            // The box starts at its lower edge, measured from the baseline: top 12 and height 15
            // put it at -3.
            glyph.box = {{float(bitmap->left), float(bitmap->top - height)}, {float(width), float(height)}};
            Place(bitmap->bitmap.buffer, width, height, bitmap->bitmap.pitch, glyph);
        }
    }
    FT_Done_Glyph(shape);
    return glyph;
}

void Fonts::Place(const std::uint8_t* rows, int width, int height, int pitch, Glyph& glyph) {
    stbrp_rect slot{0, width + 2 * GlyphPadding, height + 2 * GlyphPadding, 0, 0, 0};
    // Only the last page is tried. The comma runs the packer first and then reads whether the slot
    // was placed.
    if (_pages.empty() || (stbrp_pack_rects(&_pages.back()->packer, &slot, 1), !slot.was_packed)) {
        if (int(_pages.size()) >= MaxPages)
            Forget();
        _pages.push_back(std::make_unique<Page>());
        stbrp_pack_rects(&_pages.back()->packer, &slot, 1);
        if (!slot.was_packed)
            return;
    }
    Page& page = *_pages.back();
    const PixelRect area{slot.x + GlyphPadding, slot.y + GlyphPadding, width, height};
    Bitmap& pixels = page.texture->Edit(area);
    // FreeType's rows run from the top, the bitmap's from the bottom.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.At(area.x + x, area.y + height - 1 - y).a = rows[std::ptrdiff_t(y) * pitch + x];
    const Vec2 pageSize{float(PageSize)};
    glyph.uv = {Vec2{float(area.x), float(area.y)} / pageSize, Vec2{float(width), float(height)} / pageSize};
    glyph.page = page.texture;
}

void Fonts::Forget() {
    // Glyphs hold coordinates into the pages, so both must be cleared together.
    _glyphs.clear();
    _pages.clear();
}

} // namespace Engine
