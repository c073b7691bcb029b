/*
 * Fills bitmaps on the CPU and turns them into textures: a postcard for each level's button and
 * the menu's backdrop. A drawn picture starts as a vertical gradient, then takes flat shapes one
 * after another, later ones covering earlier ones. Box and Disc each return a distance function,
 * and Paint turns that into pixels. A level's PNG is preferred when it loads, and the drawn
 * postcard stands in otherwise. Row 0 is the bottom of a picture, so y grows upward in all the
 * coordinates.
 */
#include "content/screens/LevelPictures.h"

#include "content/screens/ScreenKit.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Sprites.h"

#include <cmath>

namespace Content {
namespace {

using namespace Kit;

// The level drawings place their shapes in absolute pixels of this size; a new size would not move
// or scale them.
constexpr Int2 PictureSize{390, 240};
constexpr Int2 BackdropSize{800, 450};

/// Paints `color` where `distance` (in pixels, negative inside) says, blending a one-pixel edge.
void Paint(Bitmap& bitmap, Color color, const std::function<float(Vec2)>& distance) {
    // Each shape visits the whole bitmap, so the cost is pixels times shapes: 93,600 distance
    // tests for each shape on a postcard, 360,000 for each on the backdrop.
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            // Distance is measured from the pixel's centre: -0.5 or less covers it fully, 0 covers
            // half, 0.5 or more leaves it alone.
            const float cover = Clamp01(0.5F - distance(Vec2{float(x), float(y)} + 0.5F));
            if (cover <= 0)
                continue;
            // The blend starts from what is already painted, so the order of calls matters. Only
            // `cover` weighs the mix; the alpha of `color` does not thin it.
            const Color under = Color::FromBytes(bitmap.At(x, y));
            bitmap.At(x, y) = (under + (color - under) * cover).WithAlpha(1).ToBytes();
        }
}

void Gradient(Bitmap& bitmap, Color bottom, Color top) {
    for (int y = 0; y < bitmap.height; ++y) {
        // Dividing by height - 1 lets the last row reach `top` exactly, which needs a height of at
        // least 2.
        const Color row = bottom + (top - bottom) * (float(y) / float(bitmap.height - 1));
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.At(x, y) = row.WithAlpha(1).ToBytes();
    }
}

// `half` reaches from the centre to each side: {195, 40} with {170, 34} spans x 25 to 365 and y 6
// to 74. The captures are copies, because the function outlives this call.
auto Box(Vec2 centre, Vec2 half, float radius) {
    return [=](Vec2 p) { return Sprites::RoundedBoxDistance(p - centre, half, radius); };
}

auto Disc(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::distance(p, centre) - radius; };
}

/// Giant toy blocks on a rug.
void DrawPlayroom(Bitmap& bitmap) {
    Gradient(bitmap, Color{1.0F, 0.86F, 0.7F}, Color{0.62F, 0.84F, 1.0F});
    Paint(bitmap, Color{0.55F, 0.43F, 0.94F}, Box({195, 40}, {170, 34}, 30));
    // Smaller than the purple rug by 40 at the sides and 16 above and below, which leaves a
    // border.
    Paint(bitmap, Color{1.0F, 0.8F, 0.22F}, Box({195, 40}, {130, 18}, 16));
    Paint(bitmap, Palette::Coral, Box({110, 110}, {45, 45}, 10));
    Paint(bitmap, Palette::Teal, Box({205, 100}, {38, 38}, 10));
    Paint(bitmap, Palette::Leaf, Box({160, 178}, {40, 35}, 10));
    Paint(bitmap, Palette::Sun, Box({300, 95}, {32, 32}, 9));
    Paint(bitmap, Palette::White, Disc({300, 95}, 12));
    Paint(bitmap, Palette::White, Box({110, 110}, {6, 26}, 3));
}

/// Bold canvases on coloured walls, and a plinth.
void DrawGallery(Bitmap& bitmap) {
    Gradient(bitmap, Color{0.93F, 0.9F, 0.86F}, Color{0.98F, 0.96F, 0.93F});
    // The walls span x 0 to 200 and 190 to 390; the second covers the overlap, so they meet at 190
    // without a gap.
    Paint(bitmap, Color{0.3F, 0.72F, 0.76F}, Box({100, 150}, {100, 90}, 0));
    Paint(bitmap, Color{0.96F, 0.55F, 0.6F}, Box({290, 150}, {100, 90}, 0));
    Paint(bitmap, Palette::Cream, Box({100, 155}, {55, 45}, 4));
    Paint(bitmap, Palette::Coral, Disc({85, 165}, 22));
    Paint(bitmap, Palette::Grape, Box({120, 140}, {22, 16}, 3));
    Paint(bitmap, Palette::Cream, Box({290, 160}, {45, 55}, 4));
    Paint(bitmap, Palette::Sun, Box({290, 140}, {30, 12}, 3));
    Paint(bitmap, Palette::Teal, Disc({290, 180}, 16));
    Paint(bitmap, Color{0.75F, 0.62F, 0.5F}, Box({195, 30}, {200, 30}, 0));
    // The plinth's foot, at y 30, stands within the floor, which reaches 60, so the floor has to
    // come first. The ball's lowest point, 108, dips just under the plinth's top at 110.
    Paint(bitmap, Palette::White, Box({200, 70}, {26, 40}, 4));
    Paint(bitmap, Palette::Grape, Disc({200, 128}, 20));
}

/// Striped awnings over stalls of fruit crates.
void DrawMarket(Bitmap& bitmap) {
    Gradient(bitmap, Color{0.98F, 0.78F, 0.55F}, Color{0.55F, 0.8F, 1.0F});
    Paint(bitmap, Color{0.78F, 0.45F, 0.33F}, Box({195, 25}, {200, 25}, 0));
    for (int stall = 0; stall < 2; ++stall) {
        const float x = 105 + 185 * float(stall);
        Paint(bitmap, Color{0.62F, 0.42F, 0.28F}, Box({x, 80}, {80, 38}, 4));
        for (int stripe = 0; stripe < 6; ++stripe) {
            const Color colour = stripe % 2 == 0 ? (stall == 0 ? Palette::Coral : Palette::Teal) : Palette::Cream;
            // Stripes 28 apart and 28 wide touch each other. Together they span x - 84 to x + 84,
            // overhanging the 160-wide stall by 4 on each side.
            Paint(bitmap, colour, Box({x - 70 + 28 * float(stripe), 180}, {14, 26}, 2));
        }
        // The stall's top is at y 118 and each fruit reaches slightly below it, so the fruit seems
        // to rest there.
        Paint(bitmap, Palette::Sun, Disc({x - 35, 128}, 14));
        Paint(bitmap, Palette::Leaf, Disc({x - 8, 130}, 13));
        Paint(bitmap, Palette::Coral, Disc({x + 20, 128}, 14));
        Paint(bitmap, Palette::Grape, Disc({x + 46, 126}, 11));
    }
}

} // namespace

std::filesystem::path AssetFolder() {
    return VANTRO_ASSETS;
}

TexturePtr LoadLevelPicture(int sceneIndex, const std::filesystem::path& file) {
    const std::filesystem::path path = AssetFolder() / file;
    Bitmap bitmap = Bitmap::LoadPng(path);
    // A width of zero is taken as the sign of a failed load.
    if (bitmap.width == 0) {
        Log::Warning("The level picture {} is missing or unreadable; the menu draws one instead", path.string());
        return DrawLevelPicture(sceneIndex);
    }
    return std::make_shared<Texture>(std::move(bitmap), TextureSettings{.mipmaps = true});
}

TexturePtr DrawLevelPicture(int sceneIndex) {
    Bitmap bitmap(PictureSize.x, PictureSize.y, Palette::Cream);
    // Scene 1 and any index without a drawing of its own get the playroom, so a new level still
    // has a picture.
    switch (sceneIndex) {
    case 2: DrawGallery(bitmap); break;
    case 3: DrawMarket(bitmap); break;
    default: DrawPlayroom(bitmap); break;
    }
    return std::make_shared<Texture>(std::move(bitmap), TextureSettings{.mipmaps = true});
}

TexturePtr DrawMenuBackdrop() {
    Bitmap bitmap(BackdropSize.x, BackdropSize.y);
    Gradient(bitmap, Color{0.36F, 0.3F, 0.72F}, Color{0.4F, 0.72F, 0.95F});
    // Its own generator: decoration never moves the game's shared one.
    RandomGenerator random(2026);
    const Color confetti[] = {Palette::Coral, Palette::Teal, Palette::Sun, Palette::Leaf, Palette::Cream};
    for (int i = 0; i < 46; ++i) {
        // Braces evaluate left to right, so x is drawn before y. With the fixed seed this repeats
        // the same backdrop each time; adding or reordering draws changes every later piece.
        const Vec2 centre{random.Range(0, float(BackdropSize.x)), random.Range(0, float(BackdropSize.y))};
        const float size = random.Range(6, 22);
        const Color colour = random.Pick(confetti).WithAlpha(1);
        // The remainder keeps the lookup inside the bitmap should a draw land on the upper end:
        // 800 becomes column 0. One sample at the centre gives the whole piece a single flat
        // colour.
        const Color under = Color::FromBytes(bitmap.At(int(centre.x) % BackdropSize.x, int(centre.y) % BackdropSize.y));
        // Soft, half-blended confetti, so the menu's buttons stay the loudest thing on screen.
        const Color soft = under + (colour - under) * 0.45F;
        // Of the 46 pieces, 16 are discs and 30 are bars; a bar of size 20 is 44 wide and 18 high.
        if (i % 3 == 0)
            Paint(bitmap, soft, Disc(centre, size));
        else
            Paint(bitmap, soft, Box(centre, {size * 1.1F, size * 0.45F}, size * 0.4F));
    }
    return std::make_shared<Texture>(std::move(bitmap));
}

} // namespace Content
