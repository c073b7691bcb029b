#include "content/screens/PaintWindow.h"

#include "content/screens/Icons.h"
#include "content/screens/ScreenKit.h"
#include "engine/ui/Sprites.h"
#include "game/hider/HiderLookZone.h"
#include "game/ui/ColorScanner.h"
#include "game/ui/ColorWheelInput.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/PaletteColorButtonRef.h"
#include "game/ui/SliderInput.h"
#include "game/ui/UIManager.h"

#include <cmath>

namespace Content {
namespace {

using namespace Kit;

constexpr Vec2 CardSize{404, 640};
/// The card sits this much below the screen's middle, so that its top stays clear of the banner in the top right
/// corner.
constexpr float CardDrop = 22;
constexpr float CardMargin = 18;
constexpr float Inner = 22;
constexpr float SwatchSide = 60;
constexpr float SwatchGap = 6;
constexpr int PaletteColumns = 5;
constexpr int RecommendedCount = 5;
constexpr float WheelSide = 130;
constexpr Vec2 BrightnessSize{40, WheelSide};
constexpr float ToolSide = 60;
/// Height of the row with the current colour, the pipette and the pose button, from the card's top.
constexpr float HeaderRow = -98;
constexpr float BrushTrackWidth = 210;
constexpr int WheelPixels = 256;
/// The pipette and brush icons are drawn on a square this many units wide, measured from its bottom left corner.
constexpr float IconSide = 64;
/// Half a screen's width of drag turns the camera about half around the body.
constexpr float LookSensitivity = 0.2F;
constexpr Vec2 PaintButtonSize{176, 72};
/// Right-aligned with the whistle and the pose button, one gap above the pose button.
constexpr Vec2 PaintButtonOffset{-40 - PaintButtonSize.x / 2, 40 + 104 + 24 + 104 + 24 + PaintButtonSize.y / 2};

/// Hue counter-clockwise from +x, saturation outward, at full brightness; the rim fades over a pixel or two.
SpritePtr WheelSprite() {
    static const SpritePtr sprite = [] {
        Bitmap bitmap(WheelPixels, WheelPixels);
        const float radius = WheelPixels / 2.0F;
        for (int y = 0; y < WheelPixels; ++y)
            for (int x = 0; x < WheelPixels; ++x) {
                const Vec2 p = Vec2{float(x) + 0.5F, float(y) + 0.5F} - Vec2{radius};
                const float distance = glm::length(p);
                float hue = std::atan2(p.y, p.x) / (2 * Pi);
                hue -= std::floor(hue);
                const float alpha = std::clamp(radius - distance, 0.0F, 1.0F);
                bitmap.At(x, y) =
                    Color::FromHsv({hue, std::min(distance / radius, 1.0F), 1}).WithAlpha(alpha).ToBytes();
            }
        return std::make_shared<Sprite>(Sprite{.texture = std::make_shared<Texture>(std::move(bitmap))});
    }();
    return sprite;
}

/// Black at the bottom to white at the top, with rounded ends.
SpritePtr BrightnessSprite() {
    static const SpritePtr sprite = [] {
        const Int2 size{int(BrightnessSize.x), int(BrightnessSize.y)};
        Bitmap bitmap = Sprites::DrawShape(size, [size](Vec2 p) {
            return Sprites::RoundedBoxDistance(p - Vec2(size) / 2.0F, Vec2(size) / 2.0F - Vec2{1}, 18);
        });
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                Color32& pixel = bitmap.At(x, y);
                const float v = float(y) / float(size.y - 1);
                pixel = Color{v, v, v, float(pixel.a) / 255}.ToBytes();
            }
        return std::make_shared<Sprite>(Sprite{.texture = std::make_shared<Texture>(std::move(bitmap))});
    }();
    return sprite;
}

/// A dropper: a bulb on top of a slanted glass tube with a fine tip.
SpritePtr PipetteIcon() {
    static const SpritePtr sprite = Sprites::Shape(Vec2{IconSide}, [](Vec2 centred) {
        const Vec2 p = centred + Vec2{IconSide / 2};
        const float bulb = glm::distance(p, Vec2{47, 47}) - 12;
        const float tube = Sprites::SegmentDistance(p, {40, 40}, {17, 17}) - 8;
        const float tip = Sprites::SegmentDistance(p, {17, 17}, {6, 6}) - 3.5F;
        return std::min({bulb, tube, tip});
    });
    return sprite;
}

/// A brush: a long handle, a band, and a full tuft that ends in a point.
SpritePtr BrushIcon() {
    static const SpritePtr sprite = Sprites::Shape(Vec2{IconSide}, [](Vec2 centred) {
        const Vec2 p = centred + Vec2{IconSide / 2};
        const float handle = Sprites::SegmentDistance(p, {56, 56}, {38, 38}) - 5;
        const float band = Sprites::SegmentDistance(p, {37, 37}, {31, 31}) - 7.5F;
        const float tuft = glm::distance(p, Vec2{23, 23}) - 10;
        const float tip = Sprites::SegmentDistance(p, {23, 23}, {8, 8}) - 3;
        return std::min({handle, band, tuft, tip});
    });
    return sprite;
}

Text& Caption(SceneObject& card, std::string name, float top, std::string_view text) {
    SceneObject& row = Place(card, std::move(name), {0.5F, 1}, {CardSize.x - 2 * Inner, 26}, {0, top});
    return Label(row, text, 19, Palette::InkSoft, {0, 0.5F});
}

/// The rounded square every colour button is drawn with: one picture for all, so that they are drawn together.
SpritePtr SwatchSprite() {
    static const SpritePtr sprite = Sprites::RoundedRect(14);
    return sprite;
}

/// A square of colour with a thin rim and a selection ring, pressed to take its colour. The colour is on "Face".
Button& ColorButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Color color) {
    SceneObject& swatch = Place(parent, std::move(name), anchor, Vec2{SwatchSide}, offset);
    // The dark rim keeps white apart from the cream card.
    Image& rim = Fill(swatch, "Rim").Add<Image>();
    rim.sprite = SwatchSprite();
    rim.color = Palette::Ink.WithAlpha(0.22F);
    Image& face = Fill(swatch, "Face", 2).Add<Image>();
    face.sprite = SwatchSprite();
    face.color = color;
    face.raycastTarget = true;

    SceneObject& outline = Fill(swatch, "Outline", -6);
    Image& ring = outline.Add<Image>();
    ring.sprite = Sprites::Ring(SwatchSide + 12, 4);
    ring.color = Palette::Ink;
    UI::PaletteColorButtonRef& reference = swatch.Add<UI::PaletteColorButtonRef>();
    reference.outlineObject = outline;
    outline.SetActive(false);
    return swatch.Add<Button>();
}

void BuildColorHeader(SceneObject& card, UI::PaintModeMenu& window) {
    SceneObject& swatch = Place(card, "CurrentColor", {0, 1}, Vec2{72}, {Inner + 36, HeaderRow});
    Image& shadow = Fill(swatch, "Shadow", -4).Add<Image>();
    shadow.sprite = Icons::Shadow();
    shadow.color = Palette::Ink.WithAlpha(0.3F);
    Image& current = Fill(swatch, "Face").Add<Image>();
    current.sprite = Sprites::Circle(72);
    window.currentColorImage = current;
    SceneObject& code = Place(card, "Hex", {0, 1}, {140, 40}, {Inner + 82 + 70, HeaderRow});
    Text& hex = Label(code, "#FFFFFF", 24, Palette::Ink, {0, 0.5F});
    window.hexText = hex;

    SceneObject& pipette = Place(card, "Pipette", {1, 1}, Vec2{ToolSide}, {-Inner - ToolSide * 1.5F - 12, HeaderRow});
    Button& pick = MakeButton(pipette, {.color = Palette::White, .captionColor = Palette::Ink, .icon = PipetteIcon()});
    window.pipetteButton = pick;
    window.pipetteActiveColor = Palette::Sun;
    window.pipetteInactiveColor = Palette::White;

    SceneObject& pose = Place(card, "Pose", {1, 1}, Vec2{ToolSide}, {-Inner - ToolSide / 2, HeaderRow});
    Button& poseButton = MakeButton(pose, {.color = Palette::Grape, .icon = Icons::Figure(), .key = Key::G});
    Bind(poseButton.OnClick, window, &UI::PaintModeMenu::OnOpenPoseMenuClicked);
}

void BuildWheel(SceneObject& card, UI::PaintModeMenu& window) {
    const float top = -138 - WheelSide / 2;
    SceneObject& wheel = Place(card, "Wheel", {0.5F, 1}, Vec2{WheelSide}, {-30, top});
    Image& picture = wheel.Add<Image>();
    picture.sprite = WheelSprite();
    picture.raycastTarget = true;
    SceneObject& cursor = Place(wheel, "Cursor", {0.5F, 0.5F}, Vec2{26});
    Image& ring = cursor.Add<Image>();
    ring.sprite = Sprites::Ring(26, 4);
    ring.color = Palette::White;
    Image& ringShade = Fill(cursor, "Shade", -2).Add<Image>();
    ringShade.sprite = Sprites::Ring(30, 2);
    ringShade.color = Palette::Ink.WithAlpha(0.6F);
    UI::ColorWheelInput& input = wheel.Add<UI::ColorWheelInput>();
    input.cursorRect = *cursor.Get<RectTransform>();
    window.colorWheel = input;
    window.colorWheelImage = picture;

    SceneObject& slider = Place(card, "Brightness", {0.5F, 1}, BrightnessSize, {WheelSide / 2 + 14, top});
    Image& track = slider.Add<Image>();
    track.sprite = BrightnessSprite();
    track.raycastTarget = true;
    SceneObject& handle = Place(slider, "Handle", {0.5F, 0.5F}, {BrightnessSize.x + 10, 16});
    Image& grip = handle.Add<Image>();
    grip.sprite = Sprites::RoundedRect(8);
    grip.color = Palette::White;
    Image& gripEdge = Fill(handle, "Edge", -2).Add<Image>();
    gripEdge.sprite = Sprites::RoundedRect(10);
    gripEdge.color = Palette::Ink.WithAlpha(0.5F);
    UI::BrightnessSliderInput& brightness = slider.Add<UI::BrightnessSliderInput>();
    brightness.handleRect = *handle.Get<RectTransform>();
    window.brightnessSlider = brightness;
}

void BuildSwatches(SceneObject& card, UI::PaintModeMenu& window) {
    const float step = SwatchSide + SwatchGap;
    const float left = -step * (PaletteColumns - 1) / 2;
    Caption(card, "AroundCaption", -282, Tr("paint_around"));
    for (int i = 0; i < RecommendedCount; ++i)
        window.recommendedColorButtons.push_back(
            ColorButton(card, "Recommended", {0.5F, 1}, {left + step * float(i), -326}, Colors::White));
    Caption(card, "PaletteCaption", -368, Tr("paint_palette"));
    for (std::size_t i = 0; i < UI::PaintModeMenu::DefaultPalette.size(); ++i) {
        const std::size_t rowIndex = i / PaletteColumns;
        const auto column = float(i % PaletteColumns);
        const auto row = float(rowIndex);
        window.paletteButtons.push_back(ColorButton(card, "Palette", {0.5F, 1},
                                                    {left + step * column, -412 - step * row},
                                                    UI::PaintModeMenu::DefaultPalette[i]));
    }
}

void BuildBrush(SceneObject& card, UI::PaintModeMenu& window) {
    SceneObject& row = Place(card, "Brush", {0.5F, 0}, {CardSize.x - 2 * Inner, 56}, {0, 36});
    Image& icon = Place(row, "Icon", {0, 0.5F}, {36, 36}, {18, 0}).Add<Image>();
    icon.sprite = BrushIcon();
    icon.color = Palette::InkSoft;

    SceneObject& area = Place(row, "Size", {0, 0.5F}, {BrushTrackWidth, 48}, {52 + BrushTrackWidth / 2, 0});
    Image& hit = area.Add<Image>();
    hit.color = Palette::White.WithAlpha(0);
    hit.raycastTarget = true;
    SceneObject& track = Place(area, "Track", {0.5F, 0.5F}, {BrushTrackWidth, 12});
    Panel(track, Palette::InkSoft.WithAlpha(0.25F), 6);
    SceneObject& fill = Fill(track, "Fill");
    Panel(fill, Palette::Teal, 6);
    SceneObject& handle = Place(area, "Handle", {0.5F, 0.5F}, Vec2{34});
    Image& knob = handle.Add<Image>();
    knob.sprite = Sprites::Circle(34);
    knob.color = Palette::White;
    Image& dot = Fill(handle, "Dot", 9).Add<Image>();
    dot.sprite = Sprites::Circle(16);
    dot.color = Palette::Teal;
    UI::HorizontalSliderInput& slider = area.Add<UI::HorizontalSliderInput>();
    slider.handleRect = *handle.Get<RectTransform>();
    slider.fillRect = *fill.Get<RectTransform>();
    window.brushSizeSlider = slider;

    // The preview is drawn at the largest size and scaled down by the window.
    // It shows the current colour, in a dark rim that keeps a white brush apart from the card.
    SceneObject& preview = Place(row, "Preview", {1, 0.5F}, Vec2{28}, {-40, 0});
    Image& rim = Fill(preview, "Rim", -2).Add<Image>();
    rim.sprite = Sprites::Circle(32);
    rim.color = Palette::Ink;
    Image& disc = Fill(preview, "Colour").Add<Image>();
    disc.sprite = Sprites::Circle(28);
    window.brushPreviewRect = *preview.Get<RectTransform>();
    window.brushPreviewImage = disc;
}

void BuildPipetteCursor(SceneObject& window, UI::PaintModeMenu& menu) {
    // The dark ring is drawn first and the colour over it, on "Face", where the window looks for it.
    SceneObject& cursor = Place(window, "PipetteCursor", {0, 0}, Vec2{64});
    Image& outer = Fill(cursor, "Ring", -4).Add<Image>();
    outer.sprite = Sprites::Circle(72);
    outer.color = Palette::Ink;
    Image& colour = Fill(cursor, "Face").Add<Image>();
    colour.sprite = Sprites::Circle(64);
    Image& shine = Fill(cursor, "Shine", 3).Add<Image>();
    shine.sprite = Sprites::Ring(58, 3);
    shine.color = Palette::White.WithAlpha(0.85F);
    menu.pipetteCursor = *cursor.Get<RectTransform>();
    cursor.SetActive(false);
}

/// Under everything else and invisible: a drag beside the body turns the camera, a press on the body passes through
/// to the brush.
void BuildLookZone(SceneObject& window) {
    SceneObject& object = Fill(window, "LookZone");
    Image& surface = object.Add<Image>();
    surface.color = Palette::White.WithAlpha(0);
    surface.raycastTarget = true;
    Vantro::HiderLookZone& zone = object.Add<Vantro::HiderLookZone>();
    zone.lookSensitivity = LookSensitivity;
    // Dragging up looks up, as the mouse does in play.
    zone.invertY = true;
}

void AddPaintButton(UI::GameplayMenu& menu, UI::UIManager& manager, UI::PaintModeMenu& window) {
    SceneObject* hider = menu.hiderButtonsContainer;
    if (!hider)
        return;
    // The hider's own controls fill the screen and come and go with the role. The right column holds the whistle and
    // the pose button; painting tops it, under the thumb that poses and clear of the banner's corner.
    SceneObject& place = Place(*hider, "PaintButton", {1, 0}, PaintButtonSize, PaintButtonOffset);
    Button& button =
        MakeButton(place, {.caption = Tr("paint"), .color = Palette::Teal, .icon = BrushIcon(), .key = Key::E});
    OpenOnClick(button, manager, window);
}

} // namespace

UI::PaintModeMenu& BuildPaintWindow(SceneObject& root, UI::UIManager& manager, UI::GameplayMenu& menu) {
    SceneObject& windowObject = Fill(root, "PaintModeMenu");
    UI::PaintModeMenu& window = windowObject.Add<UI::PaintModeMenu>();
    window.colorScanner = root.GetOrAdd<Vantro::ColorScanner>();
    BuildLookZone(windowObject);

    SceneObject& card = Place(windowObject, "Card", {1, 0.5F}, CardSize, {-CardMargin - CardSize.x / 2, -CardDrop});
    Panel(card, Palette::Cream.WithAlpha(0.96F));
    SceneObject& title = Place(card, "Title", {0, 1}, {CardSize.x - 2 * Inner - 70, 48}, {Inner + 150, -34});
    Label(title, Tr("paint_title"), 30, Palette::Ink, {0, 0.5F});
    SceneObject& close = Place(card, "Close", {1, 1}, Vec2{ToolSide}, {-Inner - ToolSide / 2, -34});
    Button& closeButton = MakeButton(close, {.color = Palette::Coral, .icon = Icons::Close(), .key = Key::Escape});
    closeButton.shortcuts.push_back(Key::E);
    closeButton.shortcuts.push_back(Key::PadStart);
    const Handle<UI::UIManager> managerHandle = manager;
    window.Keep(closeButton.OnClick.Subscribe([managerHandle] {
        if (managerHandle)
            managerHandle->CloseCurrentWindow();
    }));

    BuildColorHeader(card, window);
    BuildWheel(card, window);
    BuildSwatches(card, window);
    BuildBrush(card, window);

    SceneObject& hint = Place(windowObject, "Hint", {0, 0}, {780, 56}, {CardMargin + 390, 28 + CardMargin});
    Panel(hint, Palette::Ink.WithAlpha(0.72F), 22);
    Text& hintText = Label(hint, Tr("paint_hint"), 19, Palette::Cream);
    hintText.Object().Get<RectTransform>()->SetOffsets({18, 0}, {-18, 0});
    window.hintText = hintText;
    window.brushHint = Tr("paint_hint");
    window.pipetteHint = Tr("paint_hint_pipette");
    BuildPipetteCursor(windowObject, window);

    AddPaintButton(menu, manager, window);
    return window;
}

} // namespace Content
