#include "content/characters/BotTemplates.h"

#include "content/characters/Avatars.h"
#include "content/characters/ClayBody.h"
#include "content/characters/PaintGun.h"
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

/// Gives `bot` its figure and returns it.
using FigureBuilder = ClayBody::Figure (*)(SceneObject& bot);

SceneObject& BuildBot(std::string name, FigureBuilder buildFigure) {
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

    const ClayBody::Figure figure = buildFigure(bot);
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

ClayBody::Figure BuildClayFigure(SceneObject& bot) {
    return ClayBody::Build(bot, MakeMaterial({.shader = Shader::Clay, .color = HiderClay}));
}

} // namespace

SceneObject& BuildHiderBot() {
    SceneObject& bot = BuildBot("HiderBot", &BuildClayFigure);
    MakeBodyPaintable(bot);
    return bot;
}

SceneObject& BuildHunterBot() {
    // A hunter bot looks like the human's hunter: the suit, the cap, the paint tank and the gun in its hand, which
    // kicks with each shot.
    SceneObject& bot = BuildBot("HunterBot", &AddHunterBody);
    bot.Get<AI::BotAIController>()->InitialRole = PlayerRole::Hunter;
    SceneObject& gun = *bot.FindDescendant("PaintGun");
    auto& paintGun = gun.Add<Hunter::HunterPaintGun>();
    paintGun.gunBarrel = gun.AddChild("Muzzle", PaintGun::MuzzleOffset);
    paintGun.animator = bot.GetInChildren<Animator>(Inactive::Include);
    return bot;
}

} // namespace Content
