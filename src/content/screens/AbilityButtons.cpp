#include "content/screens/AbilityButtons.h"

#include "content/screens/AbilityIcons.h"
#include "content/screens/ScreenKit.h"
#include "game/match/GameState.h"
#include "game/ui/AbilityButtonUI.h"
#include "game/ui/GameplayMenu.h"

#include <array>

namespace Content {
namespace {

using namespace Kit;
using Vantro::Abilities::AbilityType;

constexpr Vec2 ButtonSize{96, 96};
constexpr Vec2 BadgeSize{52, 30};
constexpr Vec2 AdButtonSize{64, 64};
/// Between the ability's button and its advertisement button.
constexpr float AdButtonGap = 14;
/// The row's distance from the left edge, and the height of its centre: above the area where the stick comes up.
constexpr float EdgeMargin = 40;
constexpr float RowY = 500;
constexpr float ButtonGap = 28;

struct AbilityLook {
    AbilityType type;
    std::string name;
    Color color;
    SpritePtr (*icon)();
    Key key;
    Key pad;
};

std::array<AbilityLook, 2> LooksFor(Vantro::PlayerRole role) {
    if (role == Vantro::PlayerRole::Hider)
        return {{{AbilityType::Decoy, "DecoyButton", Palette::Teal, Icons::Decoy, Key::T, Key::PadLeftShoulder},
                 {AbilityType::Invisibility, "InvisibilityButton", Palette::Sky, Icons::Invisibility, Key::I,
                  Key::PadRightShoulder}}};
    return {{{AbilityType::Reveal, "RevealButton", Palette::Coral, Icons::Reveal, Key::R, Key::PadLeftShoulder},
             {AbilityType::Sphere, "SphereButton", Palette::Sun, Icons::Sphere, Key::F, Key::PadRightShoulder}}};
}

/// The count of charges in a dark pill over the button's top left corner.
Text& UsesBadge(SceneObject& holder) {
    SceneObject& badge = Place(holder, "Uses", {0, 1}, BadgeSize, {BadgeSize.x * 0.3F, -6});
    Panel(badge, Palette::Ink, BadgeSize.y / 2);
    Text& count = Label(badge, "", 19, Palette::White);
    count.outlineColor = Palette::Ink;
    return count;
}

/// A smaller button with the advert mark beside the ability's, level with its lower edge: one more charge for an
/// advertisement. It stays bright while the ability's own button is blocked.
Button& AdButton(SceneObject& holder) {
    const Vec2 offset{AdButtonGap + AdButtonSize.x / 2, AdButtonSize.y / 2};
    SceneObject& ad = Place(holder, "AdButton", {1, 0}, AdButtonSize, offset);
    return MakeButton(ad, {.color = Palette::Leaf, .icon = Icons::Advert()});
}

void BuildButton(SceneObject& group, const AbilityLook& look, float x) {
    SceneObject& holder = Place(group, look.name, {0, 0}, ButtonSize, {x, RowY});
    UI::AbilityButtonUI& ui = holder.Add<UI::AbilityButtonUI>();
    SceneObject& face = Fill(holder, "Main");
    Button& main = MakeButton(face, {.color = look.color, .icon = look.icon(), .key = look.key});
    // The ability answers its key itself, with an advertisement when no charge is left; the cap only shows the key.
    main.shortcuts = {look.pad};
    // Over the face rather than on it, so that it stays bright while the face is greyed.
    Text& cooldown = Label(holder, "", 40, Palette::White);
    cooldown.outlineWidth = 3;
    cooldown.outlineColor = Palette::Ink;

    ui.abilityType = look.type;
    ui.mainButton = main;
    ui.adSubButton = AdButton(holder);
    ui.usesText = UsesBadge(holder);
    ui.cooldownText = cooldown;
    if (SceneObject* icon = face.FindDescendant("Icon"))
        ui.iconImage = icon->Get<Image>();
}

/// Turns `controls` into a full-screen group that holds what it held and the abilities' buttons of `role`.
void AddToRole(SceneObject& window, Handle<SceneObject>& controls, Vantro::PlayerRole role) {
    SceneObject& group = Fill(window, role == Vantro::PlayerRole::Hider ? "HiderAbilities" : "HunterAbilities");
    if (SceneObject* previous = controls) {
        group.SetActive(previous->IsActiveSelf());
        previous->SetParent(&group);
        previous->SetActive(true);
    }
    controls = group;
    float x = EdgeMargin + ButtonSize.x / 2;
    for (const AbilityLook& look : LooksFor(role)) {
        BuildButton(group, look, x);
        x += ButtonSize.x + AdButtonGap + AdButtonSize.x + ButtonGap;
    }
}

} // namespace

void AddAbilityButtons(UI::GameplayMenu& menu) {
    AddToRole(menu.Object(), menu.hiderButtonsContainer, Vantro::PlayerRole::Hider);
    AddToRole(menu.Object(), menu.hunterButtonsContainer, Vantro::PlayerRole::Hunter);
}

} // namespace Content
