#include "content/screens/LevelScreens.h"

#include "content/screens/AbilityButtons.h"
#include "content/screens/Icons.h"
#include "content/screens/PaintWindow.h"
#include "content/screens/PoseWindow.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/SettingsWindow.h"
#include "content/screens/TouchControls.h"
#include "content/sounds/SoundBank.h"
#include "content/texts/TextTables.h"
#include "engine/ui/LayoutRow.h"
#include "engine/ui/Sprites.h"
#include "game/audio/AudioManager.h"
#include "game/ui/BannerOffsetHandler.h"
#include "game/ui/GameLoopUI.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/PhaseHint.h"
#include "game/ui/RuntimeText.h"
#include "game/ui/SettingMenu.h"
#include "game/ui/UIManager.h"

#include <tuple>

namespace Content {
namespace {

using namespace Kit;

constexpr float IconSide = 46;
constexpr float RowWidth = 330;
/// What the banner leaves beside the clock at 720p: the hunters row squeezes its icons into it rather than sliding
/// under the clock to clear the banner.
constexpr float BannerSideRowWidth = 156;
/// Between the clock and each row.
constexpr float RowGap = 24;
constexpr Vec2 ClockSize{240, 104};
/// Kept clear at the top of the screen, where the HUD sits.
constexpr float TopMargin = 18;
constexpr Vec2 ActionSize{104, 104};
constexpr float EdgeMargin = 40;
constexpr float CrosshairSide = 34;

/// An icon of a player in the HUD's rows: a badge in the side's colour.
ObjectTemplate PlayerIcon(const std::string& name, Color colour, SpritePtr (*badge)()) {
    return [name, colour, badge]() -> SceneObject& {
        SceneObject& icon = SceneObject::CreateInactive(name);
        icon.SetLayer(Layer::UI);
        icon.Add<RectTransform>().SetSize(Vec2{IconSide});
        Image& disc = icon.Add<Image>();
        disc.sprite = Sprites::Circle(IconSide);
        disc.color = Palette::Cream;
        Image& ring = Fill(icon, "Ring", 3).Add<Image>();
        ring.sprite = Sprites::Circle(IconSide - 6);
        ring.color = colour;
        Image& figure = Fill(icon, "Badge", 9).Add<Image>();
        figure.sprite = badge();
        figure.color = Palette::White;
        return icon;
    };
}

SceneObject& IconRow(SceneObject& hud, std::string name, float side, float width, std::string_view caption,
                     Color colour) {
    const Vec2 anchor{0.5F, 1};
    const float x = side * (ClockSize.x / 2 + RowGap + width / 2);
    SceneObject& row = Place(hud, std::move(name), anchor, {width, IconSide}, {x, -TopMargin - 34});
    LayoutRow& layout = row.Add<LayoutRow>();
    layout.spacing = 8;
    layout.squeezeToFit = true;
    // Each row grows away from the clock.
    layout.childAlignment = {side < 0 ? 1.0F : 0.0F, 0.5F};
    Text& label = Label(Place(hud, "Caption", anchor, {width, 30}, {x, -TopMargin - 78}), caption, 20, colour,
                        {side < 0 ? 1.0F : 0.0F, 0.5F}, 2);
    label.outlineColor = Palette::Ink;
    return row;
}

void BuildHud(Vantro::GameLoopUI& hud, SceneObject& root) {
    SceneObject& clock = Place(root, "Clock", {0.5F, 1}, ClockSize, {0, -TopMargin - ClockSize.y / 2});
    Image& shadow = Fill(clock, "Shadow", -8).Add<Image>();
    shadow.sprite = Icons::Shadow();
    shadow.color = Palette::Ink.WithAlpha(0.35F);
    Panel(Fill(clock, "Face"), Palette::Ink.WithAlpha(0.88F), 30);
    Text& timer = Label(Place(clock, "Timer", {0.5F, 1}, {ClockSize.x, 64}, {0, -38}), "", 54, Palette::Sun);
    timer.outlineWidth = 2;
    Text& phase = Label(Place(clock, "Phase", {0.5F, 0}, {ClockSize.x, 34}, {0, 20}), "", 22, Palette::Cream);
    hud.TimerText = timer;
    hud.PhaseText = phase;

    hud.HiderLayoutGroup = IconRow(root, "Hiders", -1, RowWidth, Tr("hiders"), Palette::Teal);
    SceneObject& hunters = IconRow(root, "Hunters", 1, BannerSideRowWidth, Tr("hunters"), Palette::Coral);
    hud.HunterLayoutGroup = hunters;
    // The banner takes the top right corner; the row that grows towards it steps aside.
    hunters.Add<BannerOffsetHandler>();
    hud.HiderAvatarTemplate = PlayerIcon("HiderIcon", Palette::Teal, Icons::Figure);
    hud.HunterAvatarTemplate = PlayerIcon("HunterIcon", Palette::Coral, Icons::Crosshair);

    SceneObject& caught = Place(root, "CaughtPopup", {0.5F, 1}, {900, 60}, {0, -TopMargin - ClockSize.y - 56});
    Text& caughtText = Label(caught, "", 38, Palette::White, Vec2{0.5F}, WorldTextOutline + 1);
    caughtText.outlineColor = Palette::Ink;
    // The HUD restarts a pop-up by switching its label's own object off and on.
    caughtText.Object().SetActive(false);
    hud.CaughtPopupText = caughtText;

    SceneObject& result = Place(root, "GameOverPopup", {0.5F, 0.5F}, {1240, 140}, {0, 40});
    Text& resultText = Label(result, "", 84, Palette::White, Vec2{0.5F}, 6);
    resultText.wraps = false;
    resultText.outlineColor = Palette::Ink;
    resultText.Object().SetActive(false);
    hud.GameOverPopupText = resultText;
}

/// A hint over the bottom of the screen for the human's role.
SceneObject& RoleHint(SceneObject& window, std::string name, Color colour, const std::string& key) {
    SceneObject& hint = Place(window, std::move(name), {0.5F, 0}, {860, 76}, {0, 62});
    Panel(hint, Palette::Ink.WithAlpha(0.72F), 26);
    Image& stripe = Place(hint, "Stripe", {0, 0.5F}, {14, 48}, {24, 0}).Add<Image>();
    stripe.sprite = Sprites::RoundedRect(7);
    stripe.color = colour;
    Text& label = Label(hint, Tr(key), 20, Palette::Cream);
    label.Object().Get<RectTransform>()->SetOffsets({44, 0}, {-20, 0});
    UI::PhaseHint& phases = hint.Add<UI::PhaseHint>();
    phases.label = label;
    phases.lobbyText = Tr(key);
    phases.matchText = Tr(key + "_match");
    phases.touchLobbyText = Tr(key + "_touch");
    phases.touchMatchText = Tr(key + "_match_touch");
    return hint;
}

/// The paint beam leaves from the middle of the screen, so the hunter's controls mark it. It takes no pointer, so the
/// look zone beneath still turns the view.
void BuildCrosshair(SceneObject& hunterControls) {
    SceneObject& aim = Place(hunterControls, "Crosshair", {0.5F, 0.5F}, Vec2{CrosshairSide});
    for (const auto& [name, inset, colour] : {std::tuple{"Shadow", -3.0F, Palette::Ink.WithAlpha(0.55F)},
                                              std::tuple{"Mark", 0.0F, Palette::White.WithAlpha(0.9F)}}) {
        Image& image = Fill(aim, name, inset).Add<Image>();
        image.sprite = Icons::Crosshair();
        image.color = colour;
        image.raycastTarget = false;
    }
}

UI::GameplayMenu& BuildGameplayMenu(SceneObject& root, UI::UIManager& manager) {
    SceneObject& window = Fill(root, "GameplayMenu");
    UI::GameplayMenu& menu = window.Add<UI::GameplayMenu>();
    manager.defaultWindow = menu;
    // The touch controls lie beneath the menu's own buttons.
    SceneObject& touchLayer = Fill(window, "TouchControls");

    menu.hiderButtonsContainer = RoleHint(window, "HiderButtons", Palette::Teal, "hint_hider");
    menu.hunterButtonsContainer = RoleHint(window, "HunterButtons", Palette::Coral, "hint_hunter");
    AddAbilityButtons(menu);
    BuildCrosshair(*menu.hunterButtonsContainer);
    menu.hunterButtonsContainer->SetActive(false);

    SceneObject& gear = Place(window, "Settings", {1, 1}, {72, 72}, {-EdgeMargin - 36, -BannerClearance - 36});
    Button& settingsButton = MakeButton(gear, {.color = Palette::Grape, .icon = Icons::Gear(), .key = Key::Escape});
    settingsButton.shortcuts.push_back(Key::PadStart);
    Bind(settingsButton.OnClick, menu, &UI::GameplayMenu::OnSettingsButtonClicked);

    // Only a hider whistles: shown to the hunter, the button would sound the hider's switched-off body where it was
    // left, and call the hunter bots there.
    SceneObject& whistle = Place(*menu.hiderButtonsContainer, "Whistle", {1, 0}, ActionSize,
                                 {-EdgeMargin - ActionSize.x / 2, EdgeMargin + ActionSize.y / 2});
    Button& whistleButton = MakeButton(
        whistle, {.color = Palette::Sun, .captionColor = Palette::Ink, .icon = Icons::Whistle(), .key = Key::Q});
    whistleButton.shortcuts.push_back(Key::PadX);
    Bind(whistleButton.OnClick, menu, &UI::GameplayMenu::OnWhistleButtonClicked);

    SceneObject& down = Place(window, "ClimbDown", {1, 0}, ActionSize,
                              {-EdgeMargin * 1.5F - ActionSize.x * 1.5F, EdgeMargin + ActionSize.y / 2});
    MakeButton(down, {.color = Palette::Teal, .icon = Icons::ArrowDown(), .key = Key::C});
    down.SetActive(false);
    menu.crouchButton = down;
    BuildTouchControls(root, touchLayer, down);
    return menu;
}

} // namespace

UI::UIManager& BuildLevelUI() {
    AddTextTables();
    SceneObject::Create("Texts").Add<UI::RuntimeText>();

    SceneObject& audio = SceneObject::CreateInactive("Audio");
    Sounds::FillAudioManager(audio.Add<Vantro::Audio::AudioManager>());
    audio.SetActive(true);

    // The HUD stays up whatever window is open, beneath the windows.
    SceneObject& hudRoot = ScreenCanvas("HUD", 0);
    BuildHud(hudRoot.Add<Vantro::GameLoopUI>(), hudRoot);
    hudRoot.SetActive(true);

    SceneObject& root = ScreenCanvas("UI", 10);
    UI::UIManager& manager = root.Add<UI::UIManager>();
    UI::GameplayMenu& menu = BuildGameplayMenu(root, manager);
    BuildPoseWindow(root, menu);
    BuildPaintWindow(root, manager, menu);
    BuildSettingsWindow(root, true);
    BuildLoadingWindow(root);
    root.SetActive(true);
    return manager;
}

} // namespace Content
