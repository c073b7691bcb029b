/*
 * Bitmaps, textures and materials are checked on the CPU side alone: sampling, resizing and PNG
 * files, the area a texture reports as changed, and the lookup of shaders and their properties.
 */
#include "engine/render/Material.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(BitmapTest, SamplesBilinearlyAndClampsAtTheEdges) {
    Bitmap bitmap(2, 1);
    bitmap.At(0, 0) = Colors::Black.ToBytes();
    bitmap.At(1, 0) = Colors::White.ToBytes();
    // In a picture two pixels wide the pixel centres lie at u = 0.25 and 0.75. Halfway between
    // them black and white mix to 0.5, while u = 0.25 is pure black.
    EXPECT_FLOAT_EQ(bitmap.Sample({0.5F, 0.5F}).r, 0.5F);
    EXPECT_FLOAT_EQ(bitmap.Sample({0.25F, 0.5F}).r, 0);
    EXPECT_FLOAT_EQ(bitmap.Sample({-3, 9}).r, 0);
    EXPECT_FLOAT_EQ(bitmap.Sample({1, 0}).r, 1);
    EXPECT_EQ(Bitmap{}.Sample({0.5F, 0.5F}), Colors::Clear);
}

TEST(BitmapTest, ResizesAndRoundTripsThroughPngBottomRowFirst) {
    Bitmap bitmap(3, 2, Colors::Red);
    // The marked corners differ, so a picture flipped in either direction would not compare equal.
    // The low alpha also shows that the colour is not multiplied by it on the way.
    bitmap.At(0, 0) = Color32{10, 20, 30, 40};
    bitmap.At(2, 1) = Color32{200, 100, 50, 255};
    const Testing::TemporaryFolder folder;
    const auto file = folder.Path() / "picture.png";
    ASSERT_TRUE(bitmap.SavePng(file));
    const Bitmap loaded = Bitmap::LoadPng(file);
    ASSERT_EQ(loaded.width, 3);
    ASSERT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.pixels, bitmap.pixels);

    const Bitmap larger = Bitmap(2, 2, Colors::Blue).Resized(5, 3);
    EXPECT_EQ(larger.width, 5);
    EXPECT_EQ(larger.At(4, 2), Colors::Blue.ToBytes());

    EXPECT_FALSE(bitmap.SavePng(folder.Path() / "missing" / "picture.png"));
    EXPECT_FALSE(Bitmap{}.SavePng(folder.Path() / "empty.png"));
    EXPECT_EQ(Bitmap::LoadPng(folder.Path() / "absent.png").width, 0);
}

TEST(TextureTest, GathersTheChangedAreaWithinTheImage) {
    Texture texture(Bitmap(8, 8));
    // A new texture counts as changed all over, so its first upload carries the whole image.
    // Taking the area also clears it.
    EXPECT_EQ(texture.TakeChangedArea(), (PixelRect{0, 0, 8, 8}));
    EXPECT_TRUE(texture.TakeChangedArea().IsEmpty());
    texture.Edit({1, 1, 2, 2}).At(1, 1) = Colors::Red.ToBytes();
    texture.Edit({6, 5, 10, 10});
    // The edits cover 1 to 3 in both directions, and 6 to 8 by 5 to 8 once cut to the image. The
    // one rectangle around both runs from 1 to 8, hence a size of 7.
    EXPECT_EQ(texture.TakeChangedArea(), (PixelRect{1, 1, 7, 7}));
}

TEST(MaterialTest, FindsShadersByNameAndKnowsTheirProperties) {
    EXPECT_EQ(FindShader("Sprites/Default"), Shader::Sprite);
    EXPECT_EQ(FindShader("Vantro/Clay"), Shader::Clay);
    EXPECT_THROW(FindShader("Sprites/Nothing"), std::invalid_argument);

    const Material sprite{.shader = Shader::Sprite};
    EXPECT_TRUE(sprite.HasProperty(Property::MainTex));
    EXPECT_TRUE(sprite.HasProperty(Property::Color));
    EXPECT_FALSE(sprite.HasProperty(Property::BaseMap));
    // Shaders name their colour differently: a default material answers to BaseColor, a sprite to
    // Color.
    const Material scenery;
    EXPECT_TRUE(scenery.HasProperty(Property::BaseColor));
    EXPECT_FALSE(scenery.HasProperty(Property::Color));
}

} // namespace
