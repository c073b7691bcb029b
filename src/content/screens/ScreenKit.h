#pragma once

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/Prelude.h"

#include <optional>
#include <string>
#include <string_view>

namespace UI {
class UIManager;
class UIWindow;
} // namespace UI

/// The pieces every screen is made of, in the game's one palette: rounded panels, outlined labels and buttons that
/// show their hot-key.
namespace Content::Kit {

/// The game's colours: a warm toy box on a deep navy.
namespace Palette {
inline constexpr Color Ink{0.13F, 0.14F, 0.25F};
inline constexpr Color InkSoft{0.22F, 0.24F, 0.38F};
inline constexpr Color Cream{1.0F, 0.97F, 0.91F};
inline constexpr Color Coral{1.0F, 0.42F, 0.33F};
inline constexpr Color Teal{0.2F, 0.76F, 0.78F};
inline constexpr Color Sun{1.0F, 0.8F, 0.22F};
inline constexpr Color Leaf{0.38F, 0.8F, 0.42F};
inline constexpr Color Grape{0.55F, 0.43F, 0.94F};
inline constexpr Color Sky{0.5F, 0.78F, 1.0F};
inline constexpr Color White{1, 1, 1};
} // namespace Palette

/// Corner radius of panels and of buttons.
inline constexpr float PanelRadius = 28;
inline constexpr float ButtonRadius = 20;
/// The smallest side of anything a finger presses, in canvas units (pixels at 720p).
inline constexpr float MinTouchTarget = 56;
/// Outline of text that stands over the world.
inline constexpr float WorldTextOutline = 3;
/// Canvas units kept free under the top right corner, where the banner shows: its 50 pixels on any window down to
/// 0.625 of 720p, and a gap. What sits in that corner goes below it, so that it need not move when the banner comes.
inline constexpr float BannerClearance = 92;

/// The text of `key` in the player's language.
std::string Tr(std::string_view key);

/// A child rectangle of `size` whose centre sits at `anchor` of the parent (0, 0 bottom left; 1, 1 top right), moved
/// by `offset`.
SceneObject& Place(SceneObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 offset = {});
/// A child rectangle that fills the parent, less `inset`.
SceneObject& Fill(SceneObject& parent, std::string name, float inset = 0);

/// A rounded panel on `object`.
Image& Panel(SceneObject& object, Color color, float radius = PanelRadius);
/// A label that fills `parent`. Over the world, give it an outline.
Text& Label(SceneObject& parent, std::string_view text, float size, Color color, Vec2 alignment = Vec2{0.5F},
            float outline = 0);

/// A rounded button with a soft shadow, a caption and, where a keyboard is the way to press it, its key in a cap.
struct ButtonDefinition {
    std::string caption;
    Color color = Palette::Coral;
    Color captionColor = Palette::White;
    float captionSize = 28;
    SpritePtr icon;
    std::optional<Key> key;
    /// What the key cap says; the key's name when empty.
    std::string keyCaption;
};
Button& MakeButton(SceneObject& object, const ButtonDefinition& definition);

/// Makes `button` open `window` through `manager`, for as long as the manager lives.
void OpenOnClick(Button& button, UI::UIManager& manager, UI::UIWindow& window);

/// A full-screen canvas drawn at `order`, on the UI layer.
SceneObject& ScreenCanvas(std::string name, int order);

} // namespace Content::Kit
