/*
 * Checks how marked-up text becomes coloured characters, how those become lines, and how lines
 * become quads. ParseText turns a UTF-8 string into styled characters, and TextLayout::Make places
 * them with glyphs from Fonts. Characters and Lines flatten both results back to plain strings, so
 * the tests compare text without colours or positions. The tests on FontTest share the fonts owned
 * by the UISystem that the fixture's app brings up. The drawing tests build scene objects and call
 * CollectOverlays themselves, then count and place the vertices.
 */
#include "UiFixture.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Gui.h"
#include "engine/ui/TextLayout.h"
#include "support/engine/Matchers.h"

namespace Testing {
namespace {

using testing::ElementsAre;

// Drops the colours, so a test can compare what was written apart from how it is styled.
std::u32string Characters(const std::vector<StyledCharacter>& text) {
    std::u32string characters;
    for (const auto& styled : text)
        characters += styled.character;
    return characters;
}

/// The text of each line of a layout.
std::vector<std::u32string> Lines(const TextLayout& layout) {
    std::vector<std::u32string> lines;
    // lineStarts holds one entry more than there are lines, and line i covers the half-open range
    // from entry i to entry i + 1. Writing line + 1 < size() also keeps an empty list from
    // wrapping around, as size() - 1 would on an unsigned type.
    for (std::size_t line = 0; line + 1 < layout.lineStarts.size(); ++line) {
        std::u32string text;
        for (std::size_t i = layout.lineStarts[line]; i < layout.lineStarts[line + 1]; ++i)
            text += layout.glyphs[i].character;
        lines.push_back(text);
    }
    return lines;
}

TEST(RichText, ColourTagsNestAndAnythingElseStaysAsWritten) {
    // Six digits give an opaque colour and eight add the alpha, here 0x80, which is 128 of 255.
    // Closing the inner tag returns d to the enclosing red rather than to the base white.
    const auto text = ParseText("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e", true, Colors::White);
    EXPECT_EQ(Characters(text), U"abcde");
    EXPECT_EQ(text[0].color, Colors::White);
    EXPECT_EQ(text[1].color, Colors::Red);
    EXPECT_EQ(text[2].color, Color::Hex(0x00FF00, 128.0F / 255));
    EXPECT_EQ(text[3].color, Colors::Red);
    EXPECT_EQ(text[4].color, Colors::White);

    // This loop asks only that parsing survives to the last character. The exact output of two of
    // these inputs is checked below.
    for (const char* literal : {"<color=#FF00>x", "<color=#GGGGGG>x", "<b>x", "<color=#FF0000x", "</color></color>x"})
        EXPECT_EQ(Characters(ParseText(literal, true, Colors::White)).back(), U'x') << literal;
    EXPECT_EQ(Characters(ParseText("<color=#FF00>x", true, Colors::White)), U"<color=#FF00>x");
    // Closing tags with nothing open are swallowed, not shown as text, and the base colour stays
    // in force.
    EXPECT_EQ(Characters(ParseText("</color></color>x", true, Colors::White)), U"x");
    EXPECT_EQ(Characters(ParseText("<color=#FF0000>x", false, Colors::White)), U"<color=#FF0000>x");
}

// Each broken sequence gives a single U+FFFD however many bytes it has: the three bytes ED A0 80
// become one, not three. The literal is split into pieces because a hex escape takes every hex
// digit after it, so the letter b would otherwise join \x80.
TEST(RichText, DecodesUtf8AndReplacesBrokenSequences) {
    EXPECT_EQ(Characters(ParseText("Привет 你好", false, Colors::White)), U"Привет 你好");
    // A lone continuation byte, a cut-off sequence, an overlong slash and an encoded surrogate.
    EXPECT_EQ(Characters(ParseText("a\x80"
                                   "b\xE4\xBD"
                                   "c\xC0\xAF"
                                   "d\xED\xA0\x80",
                                   false, Colors::White)),
              U"a\uFFFDb\uFFFDc\uFFFDd\uFFFD");
}

class FontTest : public UiTest {
protected:
    // The base fixture's app is built before this member, so the UISystem is there to ask.
    Fonts& fonts = UISystem::Get().GetFonts();

    TextLayout Layout(std::string_view text, std::optional<float> maxWidth = std::nullopt) {
        // Tags are off, so the text is measured exactly as written. Without maxWidth, only
        // newlines end a line.
        return TextLayout::Make(fonts, ParseText(text, false, Colors::White), 24, maxWidth);
    }
};

TEST_F(FontTest, LatinCyrillicAndChineseAllHaveGlyphs) {
    for (const char32_t character : {U'A', U'ж', U'Я', U'你', U'好'}) {
        EXPECT_TRUE(fonts.Has(character));
        const Glyph& glyph = fonts.Get(character, 24);
        EXPECT_GT(glyph.advance, 5);
        EXPECT_GT(glyph.box.size.x, 2);
        EXPECT_TRUE(glyph.page);
    }
    // The fallback's ideograph is about a full em wide; a Latin letter is narrower.
    EXPECT_NEAR(fonts.Get(U'你', 24).advance, 24, 3);
    EXPECT_LT(fonts.Get(U'i', 24).advance, fonts.Get(U'你', 24).advance);

    // Bounds rather than exact sizes: six letters may take 50 to 120 units, and one line of size
    // 24 may be 16.8 to 36 high.
    const Vec2 cyrillic = Layout("Привет").size;
    EXPECT_GT(cyrillic.x, 50);
    EXPECT_LT(cyrillic.x, 120);
    EXPECT_NEAR(cyrillic.y, 24 * 1.1F, 24 * 0.4F);
    EXPECT_GT(Layout("ПриветПривет").size.x, cyrillic.x * 1.9F);
}

TEST_F(FontTest, LinesBreakBetweenWordsThenWithinThem) {
    // The widths to wrap at are measured from the font itself. The extra unit below keeps rounding
    // from pushing out a word that just fits.
    const float twoWords = Layout("one two").size.x;
    // The space at the break stays on the first line as a glyph, while the newline in the next
    // case belongs to neither line.
    EXPECT_THAT(Lines(Layout("one two three", twoWords + 1)), ElementsAre(U"one two ", U"three"));
    EXPECT_THAT(Lines(Layout("one\ntwo")), ElementsAre(U"one", U"two"));
    // A word longer than the line breaks where it must, and ideographs break anywhere.
    EXPECT_THAT(Lines(Layout("abcdefgh", Layout("abcd").size.x + 1)), ElementsAre(U"abcd", U"efgh"));
    // Room for two ideographs splits five of them into two, two and one.
    EXPECT_THAT(Lines(Layout("你好你好你", Layout("你好").size.x + 1)), ElementsAre(U"你好", U"你好", U"你"));

    const TextLayout wrapped = Layout("one two three", twoWords + 1);
    EXPECT_NEAR(wrapped.size.x, twoWords, 0.01F) << "the space at a break takes no room";
    EXPECT_NEAR(wrapped.size.y - Layout("one").size.y, fonts.Metrics(24).lineHeight, 0.01F);
}

TEST_F(FontTest, ALabelDrawsItsColoursAndOutlineWhereItIsAligned) {
    SceneObject& object = canvas.Object().AddChild("label");
    auto& label = object.Add<Text>();
    // Adding the Text also gives the child its RectTransform, which is why it can be fetched below
    // without adding one.
    label.text = "<color=#FF0000>Hi</color> там";
    // With y pointing up, 0 is the left edge and 1 the top.
    label.alignment = {0, 1};
    label.fontSize = 30;
    auto& rect = *object.Get<RectTransform>();
    rect.sizeDelta = {400, 200};
    FrameOverlays overlays;
    UISystem::Get().CollectOverlays(overlays);
    const auto& vertices = overlays.screen.vertices;
    // Five visible glyphs, a quad each; the space draws nothing.
    ASSERT_EQ(vertices.size(), 5U * 4);
    EXPECT_EQ(vertices[0].color, Colors::Red.ToBytes());
    // Vertex 8 opens the third quad, the first letter after the closing tag.
    EXPECT_EQ(vertices[8].color, Colors::White.ToBytes());
    const Rect box = rect.ScreenRect();
    // One unit of slack allows for overhang at the edges. The lower bound of 45 is one and a half
    // times the font size, so text centred in the 200-high box would fail.
    for (const auto& vertex : vertices) {
        EXPECT_GE(vertex.position.x, box.position.x - 1);
        EXPECT_LE(vertex.position.y, box.Max().y + 1);
        EXPECT_GT(vertex.position.y, box.Max().y - 45) << "aligned to the top";
    }

    label.outlineWidth = 2;
    label.outlineColor = Colors::Black;
    FrameOverlays outlined;
    UISystem::Get().CollectOverlays(outlined);
    // The outline adds one quad per visible glyph, and all outlines come before the fills so that
    // the fills cover them. Vertices 0 to 19 are therefore outlines, and vertex 20 starts the fill
    // of the glyph whose outline starts at vertex 0.
    ASSERT_EQ(outlined.screen.vertices.size(), 10U * 4);
    EXPECT_EQ(outlined.screen.vertices[0].color, Colors::Black.ToBytes());
    // An outline glyph is larger than its fill.
    EXPECT_GT(outlined.screen.vertices[2].position.x - outlined.screen.vertices[0].position.x,
              outlined.screen.vertices[22].position.x - outlined.screen.vertices[20].position.x);

    EXPECT_NEAR(label.Measure().y, 30 * 1.1F, 30 * 0.4F);
    // A width of 60 is too narrow for the whole label at size 30, so the measured height has to
    // grow by wrapping.
    EXPECT_GT(label.Measure(60).y, label.Measure().y * 1.5F);
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

TEST_F(FontTest, ImmediateLabelsAndWorldCanvasesDrawWhereTheyAreAsked) {
    const Subscription gui = UISystem::Get().OnGui.Subscribe([](Gui& draw) {
        draw.Label({{20, 600}, {400, 100}}, "16.7 ms (60 FPS)", {.fontSize = 20}, Colors::Yellow);
    });
    SceneObject& tag = SceneObject::Create("name tag");
    tag.SetPosition({5, 2, 0});
    // At this scale the 200 by 40 canvas is 2 by 0.4 world units around (5, 2), which gives the
    // tolerances of 1 and 0.2 below.
    tag.SetLocalScale(Vec3{0.01F});
    tag.Add<Canvas>().space = Canvas::Space::World;
    tag.Get<RectTransform>()->sizeDelta = {200, 40};
    tag.AddChild("name").Add<Text>().text = "Viper";
    tag.FindDescendant("name")->Get<RectTransform>()->Stretch();

    FrameOverlays overlays;
    UISystem::Get().CollectOverlays(overlays);
    ASSERT_FALSE(overlays.screen.vertices.empty());
    // Every screen vertex must be yellow, so the world canvas's white text may not leak into the
    // screen list.
    for (const auto& vertex : overlays.screen.vertices) {
        EXPECT_EQ(vertex.color, Colors::Yellow.ToBytes());
        EXPECT_GE(vertex.position.x, 20);
        EXPECT_GT(vertex.position.y, 670) << "at the top of its rectangle";
        EXPECT_LE(vertex.position.y, 700);
    }
    ASSERT_EQ(overlays.world.vertices.size(), 5U * 4);
    for (const auto& vertex : overlays.world.vertices) {
        EXPECT_NEAR(vertex.position.x, 5, 1.0F);
        EXPECT_NEAR(vertex.position.y, 2, 0.2F);
        EXPECT_EQ(vertex.position.z, 0);
    }
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

TEST_F(FontTest, TheAtlasStaysBoundedAndItsGlyphsStayDrawable) {
    // Every size a tween might pass through, at the largest sizes, fills page after page.
    int forgotten = 0;
    int pages = 0;
    // 68 sizes with three characters each ask for 204 different glyphs, far more than a bounded
    // atlas keeps at once.
    for (int size = 256; size > 120; size -= 2) {
        for (const char32_t character : {U'W', U'Ж', U'你'})
            EXPECT_TRUE(fonts.Get(character, size).page);
        // The page count can drop only when pages are given up, so a drop shows that the limit was
        // reached and dealt with.
        forgotten += fonts.PageCount() < pages;
        pages = fonts.PageCount();
        ASSERT_LE(pages, Fonts::MaxPages);
    }
    EXPECT_GT(forgotten, 0) << "the atlas was full at least once";
    // This was the first glyph asked for. It is fetched afresh, since a reference from before may
    // belong to a page that has been given up.
    const Glyph& again = fonts.Get(U'W', 256);
    EXPECT_TRUE(again.page);
    EXPECT_GT(again.box.size.x, 100);
}

} // namespace
} // namespace Testing
