/*
 * Builds the settings window and the loading window as object trees under a given parent. The
 * SettingMenu component is added before the controls, because the helpers store sprites, images,
 * rects and the slider in its fields and bind button clicks to its methods. From then on the menu
 * works through those references, so a control that is rebuilt or replaced must be stored there
 * again. The loading window gets its component without any such wiring.
 */
#include "content/screens/SettingsWindow.h"

#include "content/screens/Icons.h"
#include "content/screens/ScreenKit.h"
#include "engine/ui/Sprites.h"
#include "game/ui/SettingMenu.h"

namespace Content {
namespace {

using namespace Kit;

constexpr Vec2 PanelSize{620, 470};
constexpr Vec2 SwitchSize{128, 60};
constexpr float KnobSide = 48;
constexpr float SliderWidth = 500;
constexpr float TrackHeight = 14;
constexpr float HandleSide = 40;

/// A drawn picture in one colour, for looks that must differ by sprite rather than by tint.
SpritePtr Tinted(const SpritePtr& shape, Color color) {
    Bitmap bitmap = shape->texture->Pixels();
    for (Color32& pixel : bitmap.pixels) {
        // Only the shape's alpha survives, which keeps its soft edges: a pixel with alpha 128
        // becomes `color` at about 0.5 opacity, whatever its own colour was.
        const Color32 tint = color.WithAlpha(float(pixel.a) / 255).ToBytes();
        pixel = tint;
    }
    // Copying the sprite keeps its other settings; the new texture leaves the shared original
    // untouched.
    Sprite sprite = *shape;
    sprite.texture = std::make_shared<Texture>(std::move(bitmap));
    return std::make_shared<Sprite>(std::move(sprite));
}

// Rows are 540 wide, which leaves 40 free on either side of the panel. `top` counts from the
// panel's top edge, negative downwards, and `caption` is shown as given, so callers translate it
// first.
SceneObject& Row(SceneObject& panel, std::string name, float top, std::string_view caption, const SpritePtr& icon) {
    SceneObject& row = Place(panel, std::move(name), {0.5F, 1}, {PanelSize.x - 80, 72}, {0, top});
    Image& picture = Place(row, "Icon", {0, 0.5F}, {40, 40}, {20, 0}).Add<Image>();
    picture.sprite = icon;
    picture.color = Palette::InkSoft;
    Text& label = Label(row, caption, 28, Palette::Ink, {0, 0.5F});
    // The icon covers the first 40 units of the row, so starting the text at 56 leaves a gap of
    // 16.
    label.Object().Get<RectTransform>()->SetOffsets({56, 0}, {});
    return row;
}

void BuildSoundSwitch(SceneObject& row, UI::SettingMenu& menu) {
    // Shifting by half the width puts the switch's right edge flush with the row's.
    SceneObject& toggle = Place(row, "SoundSwitch", {1, 0.5F}, SwitchSize, {-SwitchSize.x / 2, 0});
    const SpritePtr pill = Sprites::RoundedRect(SwitchSize.y / 2);
    menu.soundBgOn = Tinted(pill, Palette::Leaf);
    menu.soundBgOff = Tinted(pill, Color{0.72F, 0.72F, 0.78F});
    Image& background = toggle.Add<Image>();
    background.sprite = menu.soundBgOn;
    background.raycastTarget = true;
    Button& button = toggle.Add<Button>();
    Bind(button.OnClick, menu, &UI::SettingMenu::ToggleSound);

    // The knob starts at the menu's own "on" position, matching the "on" sprites given to the
    // background and the face.
    SceneObject& knob = Place(toggle, "Knob", {0.5F, 0.5F}, Vec2{KnobSide}, {menu.circlePositionOn, 0});
    const SpritePtr circle = Sprites::Circle(KnobSide);
    menu.soundCircleOn = Tinted(circle, Palette::White);
    menu.soundCircleOff = Tinted(circle, Palette::Cream);
    Image& face = knob.Add<Image>();
    face.sprite = menu.soundCircleOn;
    menu.soundBgImage = background;
    menu.soundCircleImage = face;
    menu.soundCircleRect = *knob.Get<RectTransform>();
}

void BuildSensitivitySlider(SceneObject& row, UI::SettingMenu& menu) {
    // The strip hangs below its row. With the row centred 232 under the panel's top and 72 tall,
    // its lower edge is at 268, so the strip runs from 270 to 326. The bottom buttons begin at
    // 370, so a taller strip or a lower row soon meets them.
    SceneObject& area = Place(row, "Sensitivity", {0.5F, 0}, {SliderWidth, 56}, {0, -30});
    // The whole strip takes presses, so the thin track is easy to catch with a finger.
    Image& hit = area.Add<Image>();
    hit.color = Palette::White.WithAlpha(0);
    hit.raycastTarget = true;

    SceneObject& track = Place(area, "Track", {0.5F, 0.5F}, {SliderWidth, TrackHeight});
    Panel(track, Palette::InkSoft.WithAlpha(0.25F), TrackHeight / 2);
    SceneObject& fill = Fill(track, "Fill");
    Panel(fill, Palette::Teal, TrackHeight / 2);

    // The handle belongs to the strip, not the track, and is added after it, so it lies over both
    // track and fill.
    SceneObject& handle = Place(area, "Handle", {0.5F, 0.5F}, Vec2{HandleSide});
    Image& shadow = Fill(handle, "Shadow", -4).Add<Image>();
    shadow.sprite = Icons::Shadow();
    shadow.color = Palette::Ink.WithAlpha(0.3F);
    Image& knob = Fill(handle, "Knob").Add<Image>();
    knob.sprite = Sprites::Circle(HandleSide);
    Image& dot = Place(handle, "Dot", {0.5F, 0.5F}, Vec2{14}).Add<Image>();
    dot.sprite = Sprites::Circle(14);
    dot.color = Palette::Teal;

    // The slider component shares an object with the invisible image that takes the presses.
    UI::HorizontalSliderInput& slider = area.Add<UI::HorizontalSliderInput>();
    slider.handleRect = *handle.Get<RectTransform>();
    slider.fillRect = *fill.Get<RectTransform>();
    menu.sensitivitySlider = slider;
}

} // namespace

UI::SettingMenu& BuildSettingsWindow(SceneObject& parent, bool inLevel) {
    SceneObject& window = Fill(parent, "SettingsWindow");
    UI::SettingMenu& menu = window.Add<UI::SettingMenu>();

    Image& backdrop = Fill(window, "Backdrop").Add<Image>();
    backdrop.color = Palette::Ink.WithAlpha(0.55F);
    backdrop.raycastTarget = true;

    // The frame holds shadow and card as siblings. The shadow comes first, reaches 14 past the
    // card on every side and is moved 8 down, so it shows round the edges.
    SceneObject& frame = Place(window, "Panel", {0.5F, 0.5F}, PanelSize);
    Image& frameShadow = Fill(frame, "Shadow", -14).Add<Image>();
    frameShadow.sprite = Icons::Shadow();
    frameShadow.color = Palette::Ink.WithAlpha(0.45F);
    frameShadow.Object().Get<RectTransform>()->anchoredPosition = {0, -8};
    SceneObject& panel = Fill(frame, "Card");
    Panel(panel, Palette::Cream);
    SceneObject& header = Place(panel, "Header", {0.5F, 1}, {PanelSize.x, 96}, {0, -48});
    Panel(header, Palette::Grape);
    // This strip covers the header's rounded lower corners, so that it meets the card in a
    // straight line.
    Place(header, "Square", {0.5F, 0}, {PanelSize.x, 30}, {0, 15}).Add<Image>().color = Palette::Grape;
    Label(header, Tr("settings"), 40, Palette::White).outlineWidth = 2;

    BuildSoundSwitch(Row(panel, "SoundRow", -150, Tr("sound"), Icons::Speaker()), menu);
    // The slider runs beneath its caption, across the whole card.
    BuildSensitivitySlider(Row(panel, "SensitivityRow", -232, Tr("camera_sensitivity"), Icons::Crosshair()), menu);

    // Alone, the button is centred. In a level it moves to 465 of the panel's 620 and the main
    // menu button takes 155, which leaves 80 between the two.
    SceneObject& close = Place(panel, "Close", {inLevel ? 0.75F : 0.5F, 0}, {230, 72}, {0, 64});
    Bind(
        MakeButton(close, {.caption = Tr("close"), .color = Palette::Coral, .icon = Icons::Close(), .key = Key::Escape})
            .OnClick,
        menu, &UI::SettingMenu::OnCloseButtonClicked);
    close.Get<Button>()->shortcuts.push_back(Key::PadStart);
    if (inLevel) {
        SceneObject& home = Place(panel, "MainMenu", {0.25F, 0}, {230, 72}, {0, 64});
        Bind(MakeButton(home,
                        {.caption = Tr("main_menu"), .color = Palette::Teal, .captionSize = 24, .icon = Icons::House()})
                 .OnClick,
             menu, &UI::SettingMenu::OnMainMenuButtonClicked);
    }
    return menu;
}

void BuildLoadingWindow(SceneObject& parent) {
    SceneObject& window = Fill(parent, "LoadingWindow");
    window.Add<UI::LoadingWindow>();
    Image& background = window.Add<Image>();
    background.color = Palette::Ink;
    // Takes the presses, so that nothing under the window reacts while it is up.
    background.raycastTarget = true;

    SceneObject& centre = Place(window, "Centre", {0.5F, 0.5F}, {900, 320});
    Text& title = Label(Place(centre, "Title", {0.5F, 1}, {900, 120}, {0, -60}), Tr("title"), 96, Palette::Coral);
    title.outlineWidth = 4;
    title.outlineColor = Palette::Cream;
    Label(Place(centre, "Loading", {0.5F, 0.5F}, {900, 60}, {0, -10}), Tr("loading"), 36, Palette::Cream);

    // Three dots in the palette, as on the title card.
    for (int i = 0; i < 3; ++i) {
        const Color colours[] = {Palette::Teal, Palette::Sun, Palette::Grape};
        // The dots' centres are at -40, 0 and 40, which leaves 18 between them.
        Image& dot = Place(centre, "Dot", {0.5F, 0.5F}, Vec2{22}, {float(i - 1) * 40, -70}).Add<Image>();
        dot.sprite = Sprites::Circle(22);
        dot.color = colours[i];
    }
    // Anchored to the window's bottom edge, not the centre block, so it keeps its distance from
    // that edge on any screen height.
    Text& tip = Label(Place(window, "Tip", {0.5F, 0}, {1000, 80}, {0, 70}), Tr("loading_tip"), 24,
                      Palette::Cream.WithAlpha(0.8F));
    tip.wraps = true;
}

} // namespace Content
