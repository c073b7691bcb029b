/*
 * Builds a whole menu from sprites, text and a layout row, renders one frame offscreen and checks
 * pixels read back from it. The screen is 1280 by 720, where the canvas scale is 1, so canvas
 * units and pixels agree and the sample points follow directly from the layout numbers. Moving or
 * resizing anything in BuildMenu therefore means working out the points again.
 */
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRow.h"
#include "engine/ui/Sprites.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

constexpr Color Backdrop = Color::Hex(0x3A86FF);
constexpr Color Cream = Color::Hex(0xFFF4E0);
constexpr Color Orange = Color::Hex(0xFF7A3D);
constexpr Color Ink = Color::Hex(0x2B2D42);

// Uses one point for both anchors and the pivot, so the size is absolute and the position is the
// distance from that point of the parent to the same point of the object. With anchor (0.5, 0) and
// position (0, 40), the bottom edge sits 40 above the parent's bottom edge.
RectTransform& Place(SceneObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = object.GetOrAdd<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Image& AddImage(SceneObject& parent, std::string name, SpritePtr sprite, Color color) {
    auto& image = parent.AddChild(std::move(name)).Add<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

Text& AddText(SceneObject& parent, std::string text, float size, Color color) {
    auto& label = parent.AddChild("label").Add<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    // Fills the parent, so that the alignment set by callers is a fraction of the parent's own
    // area.
    label.Object().Get<RectTransform>()->Stretch();
    return label;
}

/// A menu much like the game's: a rounded card with a title, a row of drawn icons and a button, over a backdrop,
/// with an outlined line of text across the bottom.
void BuildMenu() {
    SceneObject& root = SceneObject::Create("menu");
    root.Add<Canvas>();
    AddImage(root, "backdrop", nullptr, Backdrop).Object().Get<RectTransform>()->Stretch();

    SceneObject& card = AddImage(root, "card", Sprites::RoundedRect(28), Cream).Object();
    // Centred 30 above the middle of the screen, the card covers x 330 to 950 and y 180 to 600.
    Place(card, {0.5F, 0.5F}, {0, 30}, {620, 420});
    Text& title = AddText(card, "Vantro", 64, Ink);
    title.alignment = {0.5F, 0.92F};
    AddText(card, "Прячься и ищи · <color=#FF7A3D>你好</color>", 28, Ink).alignment = {0.5F, 0.68F};

    auto& icons = card.AddChild("icons").Add<LayoutRow>();
    icons.spacing = 24;
    icons.childAlignment = {0.5F, 0.5F};
    // The three icons take 3 * 64 + 2 * 24 = 240 of the 560 units, which centres them at x 520 to
    // 760.
    Place(icons.Object(), {0.5F, 0.5F}, {0, -10}, {560, 80});
    AddImage(icons.Object(), "ring", Sprites::Ring(64, 10), Orange).Object().Get<RectTransform>()->sizeDelta = {64, 64};
    AddImage(icons.Object(), "dot", Sprites::Circle(64), Backdrop).Object().Get<RectTransform>()->sizeDelta = {64, 64};
    // The distance is negative inside the triangle, so taking 4 off moves the outline 4 units
    // outwards.
    const auto play = [](Vec2 p) { return Sprites::TriangleDistance(p, {-20, -24}, {26, 0}, {-20, 24}) - 4; };
    AddImage(icons.Object(), "play", Sprites::Shape({64, 64}, play), Ink).Object().Get<RectTransform>()->sizeDelta = {
        64, 64};

    SceneObject& button = AddImage(card, "play", Sprites::RoundedRect(20), Orange).Object();
    button.Add<Button>();
    // On screen this is x 500 to 780 and y 220 to 296.
    Place(button, {0.5F, 0}, {0, 40}, {280, 76});
    AddText(button, "Play", 36, Colors::White).outlineWidth = 2;

    Text& caught = AddText(root, "Player <color=#FFD23F>ShadowNinja</color> was found!", 34, Colors::White);
    caught.outlineWidth = 3;
    caught.alignment = {0.5F, 0.06F};
}

TEST(UiDrawing, RoundedPanelsButtonsAndOutlinedTextReachTheScreen) {
    TestApp app{{.display = Display::Offscreen, .size = {1280, 720}}};
    BuildMenu();
    app.Step();
    const Bitmap frame = Graphics::Get().ReadScreen({0, 0, 1280, 720});
    // Stops here if the read-back failed, before any pixel is looked up.
    ASSERT_EQ(frame.width, 1280);

    const auto at = [&](int x, int y) { return Color::FromBytes(frame.At(x, y)); };
    EXPECT_THAT(at(20, 360), IsNearColor(Backdrop, 0.02F));
    EXPECT_THAT(at(420, 390), IsNearColor(Cream, 0.02F)) << "the card";
    // The card's corner is round: its very corner shows the backdrop, a little inside it the card.
    EXPECT_THAT(at(331, 181), IsNearColor(Backdrop, 0.05F));
    EXPECT_THAT(at(345, 195), IsNearColor(Cream, 0.05F));
    // 30 in from the button's left and bottom edges, which is past its corner radius of 20.
    EXPECT_THAT(at(530, 250), IsNearColor(Orange, 0.02F)) << "the button";

    // The outlined line at the bottom has both white and dark pixels over the backdrop.
    int white = 0;
    int dark = 0;
    // Counts over a band instead of probing single pixels, so the exact place of a glyph does not
    // matter. Blended edge pixels and the coloured name count as neither white nor dark.
    for (int x = 300; x < 980; ++x)
        for (int y = 10; y < 60; ++y) {
            const Color pixel = at(x, y);
            white += RgbDistance(pixel, Colors::White) < 0.1F;
            dark += RgbDistance(pixel, Colors::Black) < 0.2F;
        }
    EXPECT_GT(white, 500);
    EXPECT_GT(dark, 500);
}

} // namespace
} // namespace Testing
