/*
 * Reduces a bitmap to a palette plus one index byte per pixel and wraps the result in PNG chunks.
 * SavePalettedPng drives it: MedianCut builds the palette from a list with one entry per pixel, so
 * a colour that covers more of the picture weighs more in the cuts and the means. Nearest then
 * maps each distinct colour to an index, and the rows of indices are deflated. The palette has to
 * be final before the first pixel is mapped, since the indices are positions in it.
 */
#include "PalettedPng.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <unordered_map>
#include <vector>

// The image writer's deflate, which its header keeps to itself.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int dataLength, int* outLength, int quality);

namespace {

using Engine::Bitmap;
using Engine::Color32;

// An index must fit in one byte, so raising this would break the casts to uint8_t in Nearest.
constexpr std::size_t MaxColors = 256;
constexpr int CompressionQuality = 9;

using Rgb = std::array<std::uint8_t, 3>;

/// A box of colours in the median cut, as a range of the shared list.
struct Box {
    // Half-open: `end` is one past the last colour. Together the boxes always cover the whole list
    // without overlapping.
    std::size_t begin;
    std::size_t end;
};

// On a tie the earlier channel wins: ranges of 10, 40 and 40 give channel 1 and a spread of 40.
int WidestChannel(const std::vector<Rgb>& colors, Box box, int& spread) {
    Rgb low{255, 255, 255};
    Rgb high{0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i)
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], colors[i][c]);
            high[c] = std::max(high[c], colors[i][c]);
        }
    int widest = 0;
    for (int c = 1; c < 3; ++c)
        if (high[c] - low[c] > high[widest] - low[widest])
            widest = c;
    spread = high[widest] - low[widest];
    return widest;
}

/// Splits the widest box at its median until there are enough boxes; each box's mean is a palette entry.
std::vector<Rgb> MedianCut(std::vector<Rgb> colors) {
    std::vector<Box> boxes{{0, colors.size()}};
    while (boxes.size() < MaxColors) {
        // The value boxes.size() means that no box can be split.
        std::size_t pick = boxes.size();
        int pickSpread = 0;
        int pickChannel = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            int spread = 0;
            const int channel = WidestChannel(colors, boxes[b], spread);
            // A spread of 0 means a single colour, which no cut could divide, so a picture with
            // few colours ends the loop early with a shorter palette.
            if (boxes[b].end - boxes[b].begin > 1 && spread > pickSpread) {
                pick = b;
                pickSpread = spread;
                pickChannel = channel;
            }
        }
        if (pick == boxes.size())
            break;
        const Box box = boxes[pick];
        const auto first = colors.begin() + std::ptrdiff_t(box.begin);
        const auto middle = first + std::ptrdiff_t((box.end - box.begin) / 2);
        // Only the partition around the median matters, so a full sort is not needed. Equal values
        // can land on both sides: A A A B splits into A A and A B, and A may then fill two palette
        // entries.
        std::nth_element(first, middle, colors.begin() + std::ptrdiff_t(box.end),
                         [pickChannel](const Rgb& a, const Rgb& b) { return a[pickChannel] < b[pickChannel]; });
        const std::size_t split = std::size_t(middle - colors.begin());
        boxes[pick] = {box.begin, split};
        boxes.push_back({split, box.end});
    }
    std::vector<Rgb> palette;
    for (const Box& box : boxes) {
        std::array<std::uint64_t, 3> sum{};
        for (std::size_t i = box.begin; i < box.end; ++i)
            for (int c = 0; c < 3; ++c)
                sum[c] += colors[i][c];
        const std::uint64_t count = std::max<std::uint64_t>(box.end - box.begin, 1);
        // The division rounds down: channel values 10 and 13 average to 11.
        palette.push_back({std::uint8_t(sum[0] / count), std::uint8_t(sum[1] / count), std::uint8_t(sum[2] / count)});
    }
    return palette;
}

std::uint8_t Nearest(const std::vector<Rgb>& palette, const Rgb& color) {
    std::size_t best = 0;
    // Above the largest possible squared distance, 3 x 255 x 255 = 195075, so the first entry
    // always replaces it.
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int distance = 0;
        for (int c = 0; c < 3; ++c)
            distance += (int(palette[i][c]) - int(color[c])) * (int(palette[i][c]) - int(color[c]));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return std::uint8_t(best);
}

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        crc ^= std::uint8_t(byte);
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, which applies the
        // polynomial only when that bit is set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// Most significant byte first, as PNG stores its integers: 1280 becomes 00 00 05 00.
void BigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((value >> shift) & 0xFFU));
}

void Chunk(std::ofstream& file, std::string_view type, std::string_view data) {
    std::string chunk;
    // The length counts the data alone, while the checksum below covers the type and the data.
    BigEndian(chunk, std::uint32_t(data.size()));
    std::string body{type};
    body += data;
    chunk += body;
    BigEndian(chunk, Crc32(body));
    file.write(chunk.data(), std::streamsize(chunk.size()));
}

} // namespace

bool SavePalettedPng(const Bitmap& picture, const std::filesystem::path& file) {
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    std::vector<Rgb> colors;
    colors.reserve(picture.pixels.size());
    for (const Color32& pixel : picture.pixels)
        colors.push_back({pixel.r, pixel.g, pixel.b});
    const std::vector<Rgb> palette = MedianCut(colors);

    // Rows from the top, as PNG has them, each after its filter byte (none).
    std::unordered_map<std::uint32_t, std::uint8_t> mapped;
    std::vector<unsigned char> rows;
    rows.reserve(std::size_t(picture.height) * std::size_t(picture.width + 1));
    for (int y = picture.height - 1; y >= 0; --y) {
        rows.push_back(0);
        for (int x = 0; x < picture.width; ++x) {
            const Color32 pixel = picture.At(x, y);
            const std::uint32_t key = std::uint32_t(pixel.r) << 16 | std::uint32_t(pixel.g) << 8 | pixel.b;
            // The search through the palette runs once per distinct colour; repeated pixels take
            // the stored index.
            const auto [entry, isNew] = mapped.try_emplace(key, 0);
            if (isNew)
                entry->second = Nearest(palette, {pixel.r, pixel.g, pixel.b});
            rows.push_back(entry->second);
        }
    }
    int compressedSize = 0;
    unsigned char* compressed = stbi_zlib_compress(rows.data(), int(rows.size()), &compressedSize, CompressionQuality);
    if (!compressed)
        return false;
    const std::string data(reinterpret_cast<const char*>(compressed), std::size_t(compressedSize));
    std::free(compressed);

    std::string header;
    BigEndian(header, std::uint32_t(picture.width));
    BigEndian(header, std::uint32_t(picture.height));
    // Bit depth 8 and colour type 3 (palette), then compression, filter and interlace methods, all
    // 0.
    header += std::string{'\x08', '\x03', '\x00', '\x00', '\x00'};
    std::string entries;
    for (const Rgb& color : palette)
        entries.append(reinterpret_cast<const char*>(color.data()), color.size());

    std::ofstream out(file, std::ios::binary);
    out.write("\x89PNG\r\n\x1a\n", 8);
    Chunk(out, "IHDR", header);
    // PNG requires the palette to come before the image data that refers to it.
    Chunk(out, "PLTE", entries);
    Chunk(out, "IDAT", data);
    Chunk(out, "IEND", {});
    // Stream errors persist, so this one test also catches a failed open.
    return bool(out);
}
