/*
 * Filters, resizes, loads and saves bitmaps in memory, and keeps track of which part of a texture
 * still has to reach the GPU. Resized is built on Sample, which reads through Texel so that
 * neighbours past the border stay inside the image. A Texture gathers changes through Edit until
 * TakeChangedArea hands them over and starts afresh.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <utility>

namespace Engine {

namespace {

// At does not check its range, so the clamp keeps it in bounds. It needs a bitmap of at least one
// pixel, which Sample makes sure of.
Color Texel(const Bitmap& bitmap, int x, int y) {
    return Color::FromBytes(bitmap.At(std::clamp(x, 0, bitmap.width - 1), std::clamp(y, 0, bitmap.height - 1)));
}

} // namespace

Color Bitmap::Sample(Vec2 uv) const {
    if (pixels.empty())
        return Colors::Clear;
    // Texel centres sit at half-pixel offsets, so uv 0 and 1 land on the outer edges.
    const float x = Clamp01(uv.x) * float(width) - 0.5F;
    const float y = Clamp01(uv.y) * float(height) - 0.5F;
    // Floor, not a plain cast, because x can be -0.5: that gives left -1 and tx 0.5, and both
    // neighbours clamp to texel 0. With width 4, uv.x 0.5 gives x 1.5, halfway between texels 1
    // and 2.
    const int left = int(std::floor(x));
    const int bottom = int(std::floor(y));
    const float tx = x - float(left);
    const float ty = y - float(bottom);
    const auto mix = [](Color a, Color b, float t) { return a + (b - a) * t; };
    const Color lower = mix(Texel(*this, left, bottom), Texel(*this, left + 1, bottom), tx);
    const Color upper = mix(Texel(*this, left, bottom + 1), Texel(*this, left + 1, bottom + 1), tx);
    return mix(lower, upper, ty);
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const {
    // Negative sizes become 0. An empty source gives a bitmap of the new size in the clear fill.
    Bitmap resized(std::max(newWidth, 0), std::max(newHeight, 0));
    if (pixels.empty())
        return resized;
    for (int y = 0; y < resized.height; ++y)
        for (int x = 0; x < resized.width; ++x)
            resized.At(x, y) =
                Sample({(float(x) + 0.5F) / float(resized.width), (float(y) + 0.5F) / float(resized.height)}).ToBytes();
    return resized;
}

bool Bitmap::SavePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0)
        return false;
    // PNG rows run from the top, ours from the bottom: start at the last row and step backwards.
    const int stride = width * int(sizeof(Color32));
    // For 2 by 3 pixels the stride is 8, so writing starts at byte 16 and goes on at 8 and 0.
    const auto* lastRow = reinterpret_cast<const unsigned char*>(pixels.data()) + std::size_t(height - 1) * stride;
    return stbi_write_png(file.c_str(), width, height, 4, lastRow, -stride) != 0;
}

Bitmap Bitmap::LoadPng(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Makes the first row in memory the bottom one, as Bitmap has it. The setting lasts for later
    // loads on this thread.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 asks for RGBA whatever the file holds, so the copy below fits Color32.
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data)
        return {};
    Bitmap bitmap(width, height);
    std::memcpy(bitmap.pixels.data(), data, bitmap.pixels.size() * sizeof(Color32));
    stbi_image_free(data);
    return bitmap;
}

Texture::Texture(Bitmap bitmap, TextureSettings settings)
    : _bitmap(std::move(bitmap)), _settings(settings), _changed(_bitmap.Area()) {}

Texture::~Texture() = default;

// The area is noted before the caller writes. Pixels changed through a kept reference after
// TakeChangedArea go unnoticed unless Edit is called again.
Bitmap& Texture::Edit(PixelRect area) {
    _changed = _changed.Union(area.Intersection(_bitmap.Area()));
    return _bitmap;
}

PixelRect Texture::TakeChangedArea() {
    return std::exchange(_changed, PixelRect{});
}

} // namespace Engine
