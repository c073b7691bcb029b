#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

/// Pixels in memory, row by row from the bottom left.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Color fill = Colors::Clear)
        : width(width), height(height), pixels(std::size_t(width) * std::size_t(height), fill.ToBytes()) {}

    Color32& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Color32 At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    PixelRect Area() const { return {0, 0, width, height}; }

    /// The bilinearly filtered colour at a texture coordinate, limited to the edges.
    Color Sample(Vec2 uv) const;
    /// A copy of another size, bilinearly filtered.
    Bitmap Resized(int newWidth, int newHeight) const;
    /// False when the file cannot be written.
    bool SavePng(const std::filesystem::path& file) const;
    /// The image in a PNG file, or an empty bitmap when it cannot be read.
    static Bitmap LoadPng(const std::filesystem::path& file);
};

struct TextureSettings {
    bool repeats = false;
    bool mipmaps = false;
};

/// An 8-bit RGBA image for drawing. It keeps its pixels in memory and reaches the GPU when next drawn, so it can be
/// made on any thread and without a GL context.
class Texture {
public:
    explicit Texture(Bitmap bitmap, TextureSettings settings = {});
    ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _bitmap.width; }
    int Height() const { return _bitmap.height; }
    const Bitmap& Pixels() const { return _bitmap; }
    const TextureSettings& Settings() const { return _settings; }
    /// The pixels, to be changed within `area` only: that much is sent to the GPU again.
    Bitmap& Edit(PixelRect area);

    /// For the renderer: the area changed since it last took it, which it then sends again.
    PixelRect TakeChangedArea();

private:
    Bitmap _bitmap;
    TextureSettings _settings;
    PixelRect _changed;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace Engine
