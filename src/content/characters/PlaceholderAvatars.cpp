#include "content/characters/PlaceholderAvatars.h"

#include "engine/physics/CharacterController.h"
#include "engine/render/Renderer.h"
#include "game/match/HunterRoleTrigger.h"

namespace Content {
namespace {

constexpr float BodyHeight = 1.8F;
constexpr float BodyRadius = 0.3F;
constexpr float HeadDiameter = 0.36F;
constexpr Color HiderClay = Color::Hex(0xF5F2EA);
constexpr Color HunterSuit = Color::Hex(0xEE6B29);
constexpr Color HunterVisor = Color::Hex(0x26334D);

// Gives the part a renderer and no collider, so resizing a part changes the look while collision
// stays with the root's capsule.
void AddPart(SceneObject& parent, std::string name, const MeshPtr& mesh, Vec3 position, Vec3 scale, Color color) {
    SceneObject& part = parent.AddChild(std::move(name), position);
    part.SetLocalScale(scale);
    part.Add<MeshRenderer>(mesh, MakeMaterial({.shader = Shader::Clay, .color = color}));
}

SceneObject& BuildFigure(std::string name, Color body) {
    SceneObject& root = SceneObject::CreateInactive(std::move(name));
    root.SetLayer(Layer::Player);
    // The capsule is what the hunter platform and the other triggers recognise as the human.
    root.SetTag(std::string{Vantro::HunterRoleTrigger::PlayerTag});
    // Centred at half its height, 0.9 m, so the capsule stands on the root's origin as the drawn
    // body does.
    root.Add<CharacterController>(
        Capsule{.height = BodyHeight, .radius = BodyRadius, .center = {0, BodyHeight / 2, 0}});
    // 1.8 - 0.36 leaves 1.44 m of torso: scaled by 0.72, the cylinder spans 0 to 1.44 and the
    // head, centred at 1.62, rests on top.
    const float torsoHeight = BodyHeight - HeadDiameter;
    // The cylinder primitive is 2 tall and 1 across.
    AddPart(root, "Body", Primitives::Cylinder(), {0, torsoHeight / 2, 0},
            {2 * BodyRadius, torsoHeight / 2, 2 * BodyRadius}, body);
    AddPart(root, "Head", Primitives::Sphere(), {0, BodyHeight - HeadDiameter / 2, 0}, Vec3{HeadDiameter}, body);
    return root;
}

} // namespace

SceneObject& BuildHiderPlaceholder() {
    return BuildFigure("HiderPlayer", HiderClay);
}

SceneObject& BuildHunterPlaceholder() {
    SceneObject& hunter = BuildFigure("HunterPlayer", HunterSuit);
    // A visor, so the two read apart at a glance.
    AddPart(hunter, "Visor", Primitives::Cube(), {0, BodyHeight - HeadDiameter / 2, HeadDiameter / 2},
            {HeadDiameter * 0.8F, HeadDiameter * 0.3F, 0.06F}, HunterVisor);
    return hunter;
}

} // namespace Content
