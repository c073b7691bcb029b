#include "content/characters/BotTemplates.h"

#include "content/characters/BodyAnimations.h"
#include "content/characters/ClayBody.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/BotAIController.h"
#include "game/audio/LocalAudioSource.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/hider/AnimatedMeshCollider.h"
#include "game/hider/HiderAnimationController.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/hunter/HunterPaintGun.h"
#include "game/ui/Billboard.h"
#include "game/ui/PlayerNickname.h"

namespace Content {
namespace {

using namespace Vantro;

constexpr float BodyRadius = 0.3F;
/// The name tag floats above the head, laid out in pixels of 4.5 mm: its letters stand about 18 cm tall, readable
/// across a room without hiding the body beneath them up close.
constexpr float TagHeight = 2.15F;
constexpr float TagScale = 0.0045F;
constexpr Vec2 TagSize{480, 56};
/// Nearer than this, a bot's name shrinks, so that one beside the camera does not cover the screen.
constexpr float TagNearDistance = 5;
constexpr Color HiderClay = Color::Hex(0xF5F2EA);
constexpr Color HunterSuit = Color::Hex(0xEE6B29);
constexpr Color GunBody = Color::Hex(0x30364A);
/// The gun is held at the right hip, its muzzle a little ahead.
constexpr Vec3 GunGrip{0.28F, 1.1F, 0.25F};
constexpr Vec3 GunSize{0.1F, 0.12F, 0.45F};

void AddNameTag(SceneObject& bot, AI::BotAIController& brain) {
    SceneObject& tag = bot.AddChild("NameTag", {0, TagHeight, 0});
    tag.SetLocalScale(Vec3{TagScale});
    tag.Add<Canvas>().space = Canvas::Space::World;
    tag.Add<RectTransform>().sizeDelta = TagSize;
    tag.Add<UI::Billboard>().nearDistance = TagNearDistance;
    SceneObject& label = tag.AddChild("Text");
    Text& text = label.Add<Text>();
    text.fontSize = 40;
    text.color = Colors::White;
    text.outlineWidth = 3;
    text.outlineColor = Color::Hex(0x222838);
    label.Add<RectTransform>().Stretch();
    brain.Nickname = tag.Add<UI::PlayerNickname>();
}

SceneObject& BuildBot(std::string name, Color clay) {
    SceneObject& bot = SceneObject::CreateInactive(std::move(name));
    bot.SetLayer(Layer::Bot);
    bot.Add<CharacterController>(
        Capsule{.height = ClayBody::Height, .radius = BodyRadius, .center = {0, ClayBody::Height / 2, 0}});
    bot.Add<Halvorn::HalvornInputs>();
    auto& mover = bot.Add<Halvorn::ThirdPersonController>();
    mover.WallLayers = LayerMask::Of(Layer::Level);
    auto& agent = bot.Add<NavAgent>();
    agent.radius = BodyRadius;
    agent.height = ClayBody::Height;
    bot.Add<Audio::LocalAudioSource>();

    const ClayBody::Figure figure = ClayBody::Build(bot, MakeMaterial({.shader = Shader::Clay, .color = clay}));
    AddBodyStates(*figure.animator);
    auto& animation = bot.Add<HiderAnimationController>();
    animation.animator = figure.animator;

    auto& brain = bot.Add<AI::BotAIController>();
    brain.AnimController = animation;
    AddNameTag(bot, brain);
    return bot;
}

} // namespace

namespace {

/// A hider bot's body paints itself, and while its capsule is off in a pose, its posed mesh is what rays, shots and
/// triggers meet. Nobody bumps into it, and it is no trigger, which would test it against the scenery every frame.
void MakeBodyPaintable(SceneObject& bot) {
    auto* renderer = bot.GetInChildren<SkinnedMeshRenderer>(Inactive::Include);
    if (!renderer)
        return;
    SceneObject& body = renderer->Object();
    MeshCollider& posed = body.Add<MeshCollider>();
    posed.blocksMovement = false;
    body.Add<AnimatedMeshCollider>()._targetAnimator = bot.GetInChildren<Animator>(Inactive::Include);
    bot.Get<AI::BotAIController>()->TexturePainter = body.Add<HiderTexturePainter>();
}

} // namespace

SceneObject& BuildHiderBot() {
    SceneObject& bot = BuildBot("HiderBot", HiderClay);
    MakeBodyPaintable(bot);
    return bot;
}

SceneObject& BuildHunterBot() {
    SceneObject& bot = BuildBot("HunterBot", HunterSuit);
    bot.Get<AI::BotAIController>()->InitialRole = PlayerRole::Hunter;
    SceneObject& gun = bot.AddChild("PaintGun", GunGrip);
    gun.SetLocalScale(GunSize);
    gun.Add<MeshRenderer>(Primitives::Cube(), MakeMaterial({.shader = Shader::Lit, .color = GunBody}));
    SceneObject& muzzle = bot.AddChild("Muzzle", GunGrip + Vec3{0, 0, GunSize.z / 2});
    auto& paintGun = gun.Add<Hunter::HunterPaintGun>();
    paintGun.gunBarrel = muzzle;
    return bot;
}

} // namespace Content
