#pragma once

#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace Engine {

/// A glyph as it is drawn at one pixel size, in pixels from the pen on the baseline, y up.
struct Glyph {
    /// The bitmap's box; empty for a space.
    Rect box;
    /// Where in `page` the bitmap lies.
    Rect uv;
    float advance = 0;
    TexturePtr page;
};

/// Distances for a line of text at one pixel size, in pixels.
struct LineMetrics {
    float ascender = 0;
    float descender = 0;
    /// From one baseline to the next.
    float lineHeight = 0;
};

/// The game's fonts, rasterised on demand into shared atlas textures at the pixel size they are drawn at.
///
/// Each character comes from the first font that has it: the main one for Latin and Cyrillic, the fallback for the
/// rest, such as Chinese. A character no font has is drawn as the main font's missing-glyph box.
class Fonts {
public:
    /// Side of an atlas page, in pixels.
    static constexpr int PageSize = 1024;
    /// With this many pages full, every glyph is forgotten and rasterised again as it is next drawn.
    static constexpr int MaxPages = 4;

    /// Throws std::runtime_error when no font can be opened. A missing fallback font is only a warning.
    explicit Fonts(const std::vector<std::filesystem::path>& files);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// The main font and the fallback that the build found.
    static std::vector<std::filesystem::path> DefaultFiles();

    /// `outline` > 0 gives the glyph's outline of that many pixels instead.
    const Glyph& Get(char32_t character, int pixelSize, int outline = 0);
    /// The main font's line distances.
    LineMetrics Metrics(int pixelSize);
    /// Whether some font has the character.
    bool Has(char32_t character) const;
    /// How many atlas pages are in use.
    int PageCount() const { return int(_pages.size()); }

private:
    struct Library;
    struct Page;
    using Key = std::tuple<char32_t, int, int>;

    Glyph Rasterise(char32_t character, int pixelSize, int outline);
    /// Copies a coverage bitmap into a page; the glyph's `uv` and `page` are set.
    void Place(const std::uint8_t* rows, int width, int height, int pitch, Glyph& glyph);
    void Forget();

    std::unique_ptr<Library> _library;
    std::vector<std::unique_ptr<Page>> _pages;
    std::map<Key, Glyph> _glyphs;
};

} // namespace Engine
