#include "content/levels/PlatformBuilder.h"

#include "content/levels/PropKit.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Localization.h"
#include "game/ui/Billboard.h"

namespace Content {
namespace {

constexpr float Radius = 1.6F;
constexpr float DiscHeight = 0.15F;
constexpr float RimWidth = 0.15F;
/// The space above the disc in which the human counts as standing on it.
constexpr Vec3 TriggerSize{2 * Radius, 2.4F, 2 * Radius};
/// Low enough to read under the HUD's clock from the dome's entrance, high enough to clear a body on the disc.
constexpr float SignHeight = 2.35F;
/// Canvas units to metres: the sign is laid out in pixels and shown a couple of metres wide.
constexpr float SignScale = 0.01F;
constexpr Vec2 SignSize{300, 80};
/// Nearer than this, the sign shrinks with its distance, so that a camera passing over the platform is not filled by
/// it.
constexpr float SignNearDistance = 6;
constexpr Color PlatformRed = Color::Hex(0xE5393B);
constexpr Color GlowGold = Color::Hex(0xFFD24D);

/// A flat cylinder: the primitive is 1 across and 2 tall.
void AddDisc(SceneObject& parent, std::string name, float radius, float height, float y, const MaterialPtr& material) {
    SceneObject& disc = parent.AddChild(std::move(name), {0, y + height / 2, 0});
    disc.SetLocalScale({2 * radius, height / 2, 2 * radius});
    disc.Add<MeshRenderer>(Primitives::Cylinder(), material);
}

SceneObject& BuildSign(SceneObject& platform) {
    SceneObject& sign = platform.AddChild("Sign", {0, SignHeight, 0});
    sign.SetLocalScale(Vec3{SignScale});
    sign.Add<Canvas>().space = Canvas::Space::World;
    sign.Add<RectTransform>().sizeDelta = SignSize;
    // Turned to the camera, it reads from anywhere in the dome.
    sign.Add<UI::Billboard>().nearDistance = SignNearDistance;
    SceneObject& label = sign.AddChild("Text");
    Text& text = label.Add<Text>();
    text.text = Localization::Get().Find("hunters");
    text.fontSize = 64;
    // One word on one line, in every language.
    text.wraps = false;
    text.color = Colors::White;
    text.outlineWidth = 4;
    text.outlineColor = Color::Hex(0x7A1C1E);
    label.Add<RectTransform>().Stretch();
    return sign;
}

SceneObject& BuildGlow(SceneObject& platform) {
    SceneObject& glow = platform.AddChild("Glow");
    // Wider and lower than the disc, so it shows as a golden rim.
    AddDisc(glow, "Rim", Radius + RimWidth, DiscHeight * 0.6F, 0,
            MakeMaterial({.shader = Shader::Unlit, .color = GlowGold}));
    SceneObject& sparkles =
        glow.AddChild("Sparkles", {0, DiscHeight, 0}, glm::angleAxis(glm::radians(-90.0F), Axis::Right));
    ParticleRenderer& particles = sparkles.Add<ParticleRenderer>();
    particles.materials = {MakeMaterial({.shader = Shader::Sprite, .color = Colors::White})};
    particles.settings.rate = 12;
    particles.settings.radius = Radius;
    particles.settings.spread = 10;
    particles.settings.speed = {0.4F, 0.9F};
    particles.settings.lifetime = {1, 2};
    particles.settings.size = {0.06F, 0.12F};
    particles.settings.endScale = 0.3F;
    particles.settings.colors = {GlowGold, Colors::White, PlatformRed.Shaded(1.2F)};
    return glow;
}

} // namespace

HunterPlatform BuildHunterPlatform(SceneObject& parent, const Placement& placement) {
    SceneObject& platform = parent.AddChild("HunterPlatform", placement.position, placement.rotation);
    platform.SetLayer(Layer::IgnoreRaycast);
    AddDisc(platform, "Disc", Radius, DiscHeight, 0,
            PropKit::Surface(PropKit::Pattern::Dots, PlatformRed, PlatformRed.Shaded(0.8F), Shader::SolidScenery));
    BoxCollider& trigger = platform.Add<BoxCollider>(TriggerSize, Vec3{0, TriggerSize.y / 2, 0});
    trigger.isTrigger = true;
    HunterPlatform parts;
    parts.trigger = platform;
    parts.label = BuildSign(platform);
    parts.effects = BuildGlow(platform);
    return parts;
}

} // namespace Content
