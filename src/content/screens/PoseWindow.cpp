/*
 * Lays out the pose picker as a veil, a framed card and a grid of pose buttons, and wires the
 * clicks to the menu object it returns. The card's size follows from the number of pose shapes,
 * and each button is placed from that same size, so the two calculations must agree. Choosing,
 * standing up and closing go to the pose menu, while the button that opens the window lives
 * outside it, on the gameplay menu.
 */
#include "content/screens/PoseWindow.h"

#include "content/characters/BodyAnimations.h"
#include "content/characters/PosePictures.h"
#include "content/screens/Icons.h"
#include "content/screens/ScreenKit.h"
#include "game/hider/SelectPoseMenu.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/UIManager.h"

#include <fmt/core.h>

namespace Content {
namespace {

using namespace Kit;

constexpr int Columns = 3;
constexpr Vec2 CardSize{176, 176};
constexpr float CardGap = 22;
constexpr float HeaderHeight = 90;
constexpr float FooterHeight = 110;
// Half of this height is the 52 in the offset below, which places the button's centre; change both
// together.
constexpr Vec2 OpenButtonSize{104, 104};
/// Where the open button sits: above the whistle at the bottom right, under the paint button.
constexpr Vec2 OpenButtonOffset{-92, 40 + 104 + 24 + 52};
constexpr std::array<Color, 6> CardColours{Palette::Teal, Palette::Coral, Palette::Sun,
                                           Palette::Leaf, Palette::Grape, Palette::Sky};

// The division rounds up, so a part-filled last row gets its full height: 7 poses take (7 + 2) / 3
// = 3 rows and give 616 by 816. There is one more gap than there are rows or columns, which leaves
// a margin on both sides.
Vec2 PanelSize(std::size_t poses) {
    const std::size_t rowCount = (poses + Columns - 1) / Columns;
    const auto rows = float(rowCount);
    return {Columns * CardSize.x + (Columns + 1) * CardGap,
            HeaderHeight + rows * CardSize.y + (rows + 1) * CardGap + FooterHeight};
}

// Positions are measured from the panel's top centre to the card's centre. At the panel width of
// 616 the columns fall at -198, 0 and 198, and the rows at -200, -398 and so on, so index 4 lands
// at (0, -398).
void BuildCard(SceneObject& panel, UI::SelectPoseMenu& menu, const PoseShape& shape, std::size_t index, Vec2 size) {
    const std::size_t rowIndex = index / Columns;
    const auto column = float(index % Columns);
    const auto row = float(rowIndex);
    const Vec2 offset{-size.x / 2 + CardGap + CardSize.x / 2 + column * (CardSize.x + CardGap),
                      -HeaderHeight - CardGap - CardSize.y / 2 - row * (CardSize.y + CardGap)};
    SceneObject& card = Place(panel, fmt::format("Pose_{}", shape.pose), {0.5F, 1}, CardSize, offset);
    // The colours repeat after six cards, so index 6 is Teal again.
    const Color colour = CardColours[index % CardColours.size()];
    Button& button = MakeButton(card, {.color = colour});
    Image& picture =
        Place(card, "Picture", {0.5F, 1}, Vec2{CardSize.x - 40}, {0, -(CardSize.x - 40) / 2 - 6}).Add<Image>();
    picture.sprite = PosePicture(shape.pose);
    Text& label = Label(Place(card, "Name", {0.5F, 0}, {CardSize.x - 16, 34}, {0, 24}),
                        Tr(fmt::format("pose_{}", shape.label)), 24, Palette::White);
    label.outlineWidth = 1.5F;
    label.outlineColor = Palette::Ink;
    // The handler runs long after this call, so it holds its own copy of the pose name. That name
    // is what the menu receives; the shape's label only picks the translated caption.
    const std::string pose{shape.pose};
    button.Keep(button.OnClick.Subscribe([&menu, pose] { menu.SelectPose(pose); }));
}

/// The button that opens the window goes with the hider's own controls, a full-screen group that the match screen
/// shows only to a hider, in the right-hand column between the whistle and the paint button.
void BuildOpenButton(UI::GameplayMenu& gameplay) {
    // The container must be set before the window is built. Without it the window is still made,
    // but gets no button to open it.
    SceneObject* hider = gameplay.hiderButtonsContainer;
    if (!hider)
        return;
    SceneObject& open = Place(*hider, "Poses", {1, 0}, OpenButtonSize, OpenButtonOffset);
    Button& button = MakeButton(
        open, {.color = Palette::Sky, .captionColor = Palette::Ink, .icon = PosePicture(PoseNames[1]), .key = Key::G});
    // Added by hand because a definition holds one key, and only that one is drawn in the cap.
    button.shortcuts.push_back(Key::PadY);
    Bind(button.OnClick, gameplay, &UI::GameplayMenu::OnPoseButtonClicked);
}

} // namespace

UI::SelectPoseMenu& BuildPoseWindow(SceneObject& parent, UI::GameplayMenu& gameplay) {
    SceneObject& window = Fill(parent, "PoseWindow");
    UI::SelectPoseMenu& menu = window.Add<UI::SelectPoseMenu>();
    // A light veil: the world stays in view, so the player sees where the pose will be taken.
    Image& veil = Fill(window, "Backdrop").Add<Image>();
    veil.color = Palette::Ink.WithAlpha(0.3F);
    // The veil takes the pointer across the whole window, so a press beside the card does not
    // reach what lies behind.
    veil.raycastTarget = true;

    const std::vector<PoseShape>& shapes = PoseShapes();
    const Vec2 size = PanelSize(shapes.size());
    SceneObject& frame = Place(window, "Panel", {0.5F, 0.5F}, size);
    Image& shadow = Fill(frame, "Shadow", -14).Add<Image>();
    shadow.sprite = Icons::Shadow();
    shadow.color = Palette::Ink.WithAlpha(0.45F);
    SceneObject& panel = Fill(frame, "Card");
    Panel(panel, Palette::Cream);
    SceneObject& header = Place(panel, "Header", {0.5F, 1}, {size.x, HeaderHeight}, {0, -HeaderHeight / 2});
    Panel(header, Palette::Teal);
    // A plain strip 30 high covers the header's lower corners, rounded by 28, so that it meets the
    // cream card in a straight edge.
    Place(header, "Square", {0.5F, 0}, {size.x, 30}, {0, 15}).Add<Image>().color = Palette::Teal;
    Label(header, Tr("pick_pose"), 38, Palette::White).outlineWidth = 2;

    for (std::size_t i = 0; i < shapes.size(); ++i)
        BuildCard(panel, menu, shapes[i], i, size);

    // At a width of 616 this button spans about 60 to 310 and the next about 329 to 559, so a
    // wider one would soon close the gap.
    SceneObject& stand = Place(panel, "StandUp", {0.3F, 0}, {250, 72}, {0, FooterHeight / 2});
    Bind(MakeButton(stand, {.caption = Tr("stand_up"), .color = Palette::Grape, .captionSize = 24}).OnClick, menu,
         &UI::SelectPoseMenu::ClearPose);
    SceneObject& close = Place(panel, "Close", {0.72F, 0}, {230, 72}, {0, FooterHeight / 2});
    Button& closeButton = MakeButton(
        close, {.caption = Tr("close"), .color = Palette::Coral, .icon = Icons::Close(), .key = Key::Escape});
    closeButton.shortcuts.push_back(Key::PadB);
    Bind(closeButton.OnClick, menu, &UI::SelectPoseMenu::OnCloseButtonClicked);

    BuildOpenButton(gameplay);
    return menu;
}

} // namespace Content
