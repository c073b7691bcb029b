/*
 * Makes the rectangles, panels, labels and buttons that screens are assembled from. Place and Fill
 * create child rectangles, Panel and Label put graphics on them, and MakeButton stacks these into
 * a shadow, a face, its content and a key cap, relying on later children being drawn over earlier
 * ones. Canvases come back inactive, so the caller fills one and then activates it.
 */
#include "content/screens/ScreenKit.h"

#include "content/screens/Icons.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Sprites.h"
#include "game/ui/KeyHint.h"
#include "game/ui/UIManager.h"

namespace Content::Kit {
namespace {

/// How far below a button its shadow falls, and how much it spreads.
constexpr Vec2 ShadowOffset{0, -5};
constexpr float ShadowSpread = 6;
constexpr float KeyCapSize = 30;
// The icon's side as a share of the button's height.
constexpr float IconShare = 0.55F;
constexpr float IconGap = 14;
constexpr float CaptionMargin = 18;

// Letters are worked out by distance from A, which needs the enum to keep A to Z in one unbroken
// run: G is 6 on, giving 'G'. Other keys give an empty name, so a button using one needs its own
// keyCaption.
std::string KeyName(Key key) {
    switch (key) {
    case Key::Enter: return "Enter";
    case Key::Escape: return "Esc";
    case Key::Space: return "Space";
    default:
        if (key >= Key::A && key <= Key::Z)
            return std::string(1, char('A' + (int(key) - int(Key::A))));
        return {};
    }
}

/// The darker shade of a colour, for text on it and for its rim.
Color Shade(Color color, float amount) {
    return Color{color.r * amount, color.g * amount, color.b * amount, color.a};
}

// The cap widens with its text: one letter keeps the minimum of 30, while "Esc" takes 14 + 13 * 3
// = 53. Its centre is 30% of its width inside the corner, so a fifth of the cap sticks out past
// the button's right edge.
void AddKeyCap(SceneObject& button, const std::string& caption) {
    const float width = std::max(KeyCapSize, 14 + 13 * float(caption.size()));
    SceneObject& cap = Place(button, "KeyCap", {1, 1}, {width, KeyCapSize}, {-width * 0.3F, -4});
    Panel(cap, Palette::Ink, 9);
    Label(cap, caption, 17, Palette::Cream);
    button.Add<UI::KeyHint>().keyCap = cap;
}

} // namespace

// A key with no text, or with an empty one, is shown as the key itself, so a gap in the
// translations is visible on screen.
std::string Tr(std::string_view key) {
    std::string text = Localization::Get().Find(key);
    return text.empty() ? std::string(key) : text;
}

// The offset must allow for half the size: a 72 square at the top left with offset (60, -60) ends
// 24 from both edges.
SceneObject& Place(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 offset) {
    SceneObject& child = parent.AddChild(std::move(name));
    RectTransform& rect = child.Add<RectTransform>();
    rect.SetAnchor(anchor);
    // Offsets move the centre, whichever point of the parent the rectangle hangs from.
    rect.pivot = Vec2{0.5F};
    rect.SetSize(size);
    rect.anchoredPosition = offset;
    return child;
}

// The inset applies to all four sides, and a negative one reaches beyond the parent, as the
// shadows do.
SceneObject& Fill(SceneObject& parent, std::string name, float inset) {
    SceneObject& child = parent.AddChild(std::move(name));
    child.Add<RectTransform>().Stretch(inset);
    return child;
}

Image& Panel(SceneObject& object, Color color, float radius) {
    Image& image = object.Add<Image>();
    image.sprite = Sprites::RoundedRect(radius);
    image.color = color;
    return image;
}

// The text goes on a child, so the parent can carry a panel's image as well. The outline colour is
// set even at width 0, so a caller can turn the outline on later by width alone.
Text& Label(SceneObject& parent, std::string_view text, float size, Color color, Vec2 alignment, float outline) {
    Text& label = Fill(parent, "Label").Add<Text>();
    label.text = std::string(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    label.outlineWidth = outline;
    label.outlineColor = Shade(Palette::Ink, 0.6F);
    return label;
}

namespace {

/// A soft shadow under the button, and its face with a lighter band on the upper half for a little depth.
void AddFace(SceneObject& object, Color color) {
    SceneObject& shadow = Fill(object, "Shadow", -ShadowSpread);
    shadow.Get<RectTransform>()->anchoredPosition = ShadowOffset;
    Image& shade = shadow.Add<Image>();
    shade.sprite = Icons::Shadow();
    shade.color = Palette::Ink.WithAlpha(0.35F);

    Image& face = Panel(Fill(object, "Face"), color, ButtonRadius);
    // The button's own object has no image, so the face is what catches the pointer.
    face.raycastTarget = true;
    SceneObject& gloss = Fill(face.Object(), "Gloss", 5);
    // Raising the lower anchor to the middle confines the band to the upper half.
    gloss.Get<RectTransform>()->anchorMin = {0, 0.5F};
    Panel(gloss, Palette::White.WithAlpha(0.16F), ButtonRadius - 6);
}

/// The icon and the caption, centred together; a caption too long for the button shrinks to fit.
void AddContent(SceneObject& object, const ButtonDefinition& definition) {
    // With a 230 by 72 button and an icon, the icon's side is 39.6 and the caption has 230 - 36 -
    // 53.6 = 140.4 left. A caption measuring 200 is scaled by 0.702; the icon then centres at
    // -77.2 and the caption at 26.8, so the pair spans -97 to 97.
    SceneObject& content = Fill(object, "Content", 8);
    const Vec2 size = object.Get<RectTransform>()->Size();
    const float side = size.y * IconShare;
    float captionWidth = 0;
    if (!definition.caption.empty()) {
        Text& caption = Label(content, definition.caption, definition.captionSize, definition.captionColor);
        caption.outlineWidth = 1.5F;
        caption.outlineColor = Shade(definition.color, 0.55F);
        // Must come before Measure, which has to return the width of a single line.
        caption.wraps = false;
        captionWidth = caption.Measure().x;
        const float room = size.x - 2 * CaptionMargin - (definition.icon ? side + IconGap : 0);
        // The second test prevents a division by zero when the button is so narrow that the room
        // is negative.
        if (captionWidth > room && captionWidth > 0) {
            caption.fontSize *= room / captionWidth;
            captionWidth = room;
        }
        if (definition.icon)
            caption.Object().Get<RectTransform>()->anchoredPosition = {(side + IconGap) / 2, 0};
    }
    if (definition.icon) {
        const float x = definition.caption.empty() ? 0 : -(captionWidth + IconGap) / 2;
        Image& picture = Place(content, "Icon", {0.5F, 0.5F}, Vec2{side}, {x, 0}).Add<Image>();
        picture.sprite = definition.icon;
        picture.color = definition.captionColor;
    }
}

} // namespace

// The object must already have a RectTransform with its final size, as Place gives it, because the
// content is fitted once, here. Shortcuts that callers add afterwards work without a cap.
Button& MakeButton(SceneObject& object, const ButtonDefinition& definition) {
    AddFace(object, definition.color);
    AddContent(object, definition);
    Button& button = object.Add<Button>();
    if (definition.key) {
        button.shortcuts.push_back(*definition.key);
        AddKeyCap(object, definition.keyCaption.empty() ? KeyName(*definition.key) : definition.keyCaption);
    }
    return button;
}

void OpenOnClick(Button& button, UI::UIManager& manager, UI::UIWindow& window) {
    // The manager can be captured by reference because it keeps the subscription itself; the
    // window is held through a handle instead.
    const Handle<UI::UIWindow> target = window;
    manager.Keep(button.OnClick.Subscribe([&manager, target] { manager.OpenWindowByReference(target); }));
}

SceneObject& ScreenCanvas(std::string name, int order) {
    SceneObject& root = SceneObject::CreateInactive(std::move(name));
    root.SetLayer(Layer::UI);
    root.Add<Canvas>().sortingOrder = order;
    return root;
}

} // namespace Content::Kit
