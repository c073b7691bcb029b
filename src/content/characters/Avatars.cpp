#include "content/characters/Avatars.h"

#include "content/characters/BodyAnimations.h"
#include "content/characters/PaintGun.h"
#include "content/levels/PropKit.h"
#include "content/shapes/ShapeBuilder.h"
#include "content/sounds/SoundBank.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Sprites.h"
#include "game/audio/LocalAudioSource.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/hider/AnimatedMeshCollider.h"
#include "game/hider/HiderDrawingMode.h"
#include "game/hider/HiderPoseManager.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/hider/WhistleController.h"
#include "game/hunter/GunViewClearance.h"
#include "game/hunter/HunterPaintGun.h"
#include "game/match/HunterRoleTrigger.h"

namespace Content {
namespace {

namespace P = PropKit::Palette;

/// The standing capsule of every figure.
constexpr Capsule BodyCapsule{.height = ClayBody::Height, .radius = 0.3F, .center = {0, ClayBody::Height / 2, 0}};
/// Where the hider's camera orbits, and where the hunter's eyes are.
constexpr float HiderCameraHeight = 1.5F;
constexpr float HunterEyeHeight = 1.65F;

// The hider's pace and feel in the level: brisk enough to cross a 40 m room in about ten seconds.
constexpr float HiderMoveSpeed = 4;
constexpr float HiderJumpHeight = 1.3F;
constexpr float HiderClimbSpeed = 2.2F;
/// The view at the start looks a little down past the body, so that the level ahead fills most of the picture: the
/// controller's own 25° shows mostly floor.
constexpr float HiderCameraPitch = 16;

constexpr Color HiderClay = Color::Hex(0xF5F2EA);
constexpr Color HunterSuit = Color::Hex(0xF07A2E);
constexpr Color HunterBoots = Color::Hex(0x2E3A66);
constexpr Color HunterGloves = Color::Hex(0xF7D046);
constexpr Color HunterBelt = Color::Hex(0x3A4478);

/// What stands on and climbs: the level's geometry, never characters or triggers.
constexpr LayerMask GroundLayers = LayerMask::Of(Layer::Level, Layer::Shell);
constexpr LayerMask ClimbLayers = LayerMask::Of(Layer::Level);

std::vector<Halvorn::PoseColliderSettings> PoseSettings() {
    std::vector<Halvorn::PoseColliderSettings> settings;
    for (const PoseShape& shape : PoseShapes())
        settings.push_back({.poseName = std::string{shape.pose},
                            .height = shape.capsule.height,
                            .radius = shape.capsule.radius,
                            .center = shape.capsule.center});
    return settings;
}

SceneObject& StartAvatar(std::string name) {
    SceneObject& root = SceneObject::CreateInactive(std::move(name));
    root.SetLayer(Layer::Player);
    // Only the capsule is what the platform and the other triggers take for the human.
    root.SetTag(std::string{Vantro::HunterRoleTrigger::PlayerTag});
    root.Add<CharacterController>(BodyCapsule);
    // The device input goes first, so that its messages are in before the controller reads them.
    root.Add<Halvorn::PlayerInput>();
    root.Add<Halvorn::HalvornInputs>();
    Vantro::Audio::LocalAudioSource& sounds = root.Add<Vantro::Audio::LocalAudioSource>();
    Sounds::FillCharacterSounds(sounds);
    return root;
}

/// The body's mesh in the hunter's colours: an orange suit with dark boots, yellow gloves and a belt.
MeshPtr HunterBodyMesh() {
    static const MeshPtr mesh = [] {
        auto suit = std::make_shared<Mesh>(*ClayBody::Mesh());
        suit->name = "HunterBody";
        suit->colors.assign(suit->positions.size(), HunterSuit.ToBytes());
        for (std::size_t i = 0; i < suit->positions.size(); ++i) {
            const Vec3 p = suit->positions[i];
            const std::string_view part = ClayBody::ChartAt(suit->uvs[i])->part;
            const bool isLeg = part.ends_with("Leg") || part.ends_with("Foot");
            if (isLeg && p.y < 0.3F)
                suit->colors[i] = HunterBoots.ToBytes();
            else if (part.ends_with("Arm") && p.y < 0.93F)
                suit->colors[i] = HunterGloves.ToBytes();
            else if (part == "Trunk" && p.y > 1.0F && p.y < 1.07F)
                suit->colors[i] = HunterBelt.ToBytes();
        }
        return suit;
    }();
    return mesh;
}

MeshPtr CapMesh() {
    ShapeBuilder cap{"HunterCap"};
    cap.Map(Mapping::Unit);
    cap.Tint(P::Blue).At({0, 0.13F, -0.005F}).Ellipsoid({0.158F, 0.11F, 0.16F}, 12);
    cap.Tint(P::Blue).At({0, 0.125F, 0.15F}, AngleAxis(8, Axis::Right)).RoundedBox({0.22F, 0.025F, 0.13F}, 0.012F, 2);
    cap.Tint(P::Yellow).At({0, 0.235F, 0}).Ellipsoid({0.03F, 0.02F, 0.03F}, 6);
    // Goggles pushed up on the brow, strap round the head.
    cap.Tint(P::Orange).At({0, 0.1F, 0}).Cylinder(0.157F, 0.03F, 0.008F, 20);
    for (const float side : {-1.0F, 1.0F}) {
        cap.Tint(P::Yellow)
            .At({side * 0.055F, 0.1F, 0.145F}, AngleAxis(90, Axis::Right))
            .Cylinder(0.04F, 0.04F, 0.01F, 14);
        cap.Tint(P::Sky).At({side * 0.055F, 0.1F, 0.168F}).Ellipsoid({0.031F, 0.031F, 0.012F}, 8);
    }
    return cap.Finish();
}

MeshPtr TankMesh() {
    ShapeBuilder tank{"PaintTank"};
    tank.Map(Mapping::Unit);
    tank.Tint(P::Green).At({0, 0, 0}).Cylinder(0.085F, 0.34F, 0.04F, 16);
    tank.Tint(P::Yellow).At({0, 0.2F, 0}).Cylinder(0.035F, 0.06F, 0.01F, 10);
    tank.Tint(P::Cream).At({0, 0.05F, 0}).Cylinder(0.088F, 0.03F, 0.01F, 16);
    return tank.Finish();
}

SceneObject& AddGear(SceneObject& bone, std::string name, Vec3 offset, const MeshPtr& mesh) {
    static const MaterialPtr material = MakeMaterial({.shader = Shader::Lit, .color = Colors::White});
    SceneObject& gear = bone.AddChild(std::move(name), offset);
    gear.Add<MeshRenderer>(mesh, material);
    return gear;
}

/// The drawing mode with its brush ring, which floats over the body under the pointer.
void AddPainting(SceneObject& root) {
    Vantro::HiderDrawingMode& drawing = root.Add<Vantro::HiderDrawingMode>();
    SceneObject& indicator = root.AddChild("BrushIndicator");
    static const MaterialPtr ring = [] {
        Bitmap bitmap =
            Sprites::DrawShape({64, 64}, [](Vec2 p) { return std::abs(glm::distance(p, Vec2{32}) - 27) - 3; });
        return MakeMaterial({.shader = Shader::Sprite, .texture = std::make_shared<Texture>(std::move(bitmap))});
    }();
    indicator.Add<MeshRenderer>(Primitives::Quad(), ring);
    // The ring is a picture, not a surface: no ray that paints may end on it.
    indicator.SetLayer(Layer::IgnoreRaycast);
    drawing.brushIndicator = indicator;
}

} // namespace

ClayBody::Figure AddHiderBody(SceneObject& root) {
    static const MaterialPtr clay = MakeMaterial({.shader = Shader::Clay, .color = HiderClay});
    // Each body gets a material of its own: the painter paints into its copy.
    ClayBody::Figure figure = ClayBody::Build(root, std::make_shared<Material>(*clay));
    HiderAnimationController& animation = root.Add<HiderAnimationController>();
    animation.animator = figure.animator;
    MeshCollider& posed = figure.body->Add<MeshCollider>();
    posed.blocksMovement = false;
    Vantro::AnimatedMeshCollider& baker = figure.body->Add<Vantro::AnimatedMeshCollider>();
    baker._targetAnimator = figure.animator;
    figure.body->Add<Vantro::HiderTexturePainter>();
    return figure;
}

SceneObject& BuildHiderAvatar() {
    SceneObject& root = StartAvatar("HiderPlayer");
    Halvorn::ThirdPersonController& controller = root.Add<Halvorn::ThirdPersonController>();
    controller.MoveSpeed = HiderMoveSpeed;
    controller.JumpHeight = HiderJumpHeight;
    controller.ClimbSpeed = HiderClimbSpeed;
    controller.InitialCameraPitch = HiderCameraPitch;
    controller.GroundLayers = GroundLayers;
    controller.WallLayers = ClimbLayers;
    controller.PoseSettings = PoseSettings();
    controller.CameraFollowTarget = root.AddChild("CameraTarget", {0, HiderCameraHeight, 0});

    AddHiderBody(root);
    root.Get<HiderAnimationController>()->thirdPersonController = controller;
    root.Add<Vantro::Hider::HiderPoseManager>().animationController = root.Get<HiderAnimationController>();
    root.Add<Vantro::WhistleController>();
    AddPainting(root);
    return root;
}

ClayBody::Figure AddHunterBody(SceneObject& root) {
    static const MaterialPtr suit = MakeMaterial({.shader = Shader::Lit, .color = Colors::White});
    ClayBody::Figure figure = ClayBody::Build(root, suit);
    figure.renderer->mesh = HunterBodyMesh();
    AddHunterStates(*figure.animator);
    SceneObject& model = *figure.model;
    AddGear(*model.FindDescendant("Head"), "Cap", {}, CapMesh());
    AddGear(*model.FindDescendant("Chest"), "PaintTank", {0, 0.1F, -0.2F}, TankMesh());
    PaintGun::AddToHand(*model.FindDescendant("RightHand"));
    return figure;
}

SceneObject& BuildHunterAvatar() {
    SceneObject& root = StartAvatar("HunterPlayer");
    SceneObject& eyes = root.AddChild("CameraTarget", {0, HunterEyeHeight, 0});
    SceneObject& gunView = PaintGun::AddFirstPersonView(eyes);
    auto& gun = gunView.Add<Vantro::Hunter::HunterPaintGun>();
    gun.gunBarrel = gunView.FindDescendant("Muzzle");
    gunView.Add<GunViewClearance>().obstacles = GroundLayers;
    const ClayBody::Figure figure = AddHunterBody(root);
    // The human sees the hunter from inside its head: the body and its gear stay out of the picture, and the gun
    // view stands in for them.
    for (Renderer* renderer : figure.model->GetAllInChildren<Renderer>(Inactive::Include))
        renderer->SetEnabled(false);
    return root;
}

} // namespace Content
