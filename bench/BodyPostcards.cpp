// body_postcards out_dir: draws the clay figure and a hunter off screen in every animation and pose, from four sides,
// where each level puts the player, at 1280x720, and saves them as <level>-<figure>-<state>-<side>.png, to judge the
// characters by eye.

#include "LevelVisits.h"
#include "content/characters/Avatars.h"
#include "content/characters/BodyAnimations.h"
#include "content/characters/BotTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/ai/BotAIController.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/match/GameLevelContext.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace Engine;

constexpr Int2 Size{1280, 720};
/// How far from the figure the camera stands, how high, and the height it looks at.
constexpr float ViewDistance = 3;
constexpr float ViewHeight = 1.4F;
constexpr float LookHeight = 0.85F;
/// Long enough for any cross-fade to end and a walk to be in mid-stride.
constexpr float SettleTime = 0.45F;

struct Side {
    const char* name;
    float yaw;
};
constexpr std::array<Side, 4> Sides{{{"front", 0}, {"left", 90}, {"back", 180}, {"right", 270}}};

std::vector<std::string> StatesToShow() {
    std::vector<std::string> states{"Idle", "Walking", "Run"};
    for (const Content::PoseShape& shape : Content::PoseShapes())
        states.emplace_back(shape.pose);
    return states;
}

/// A hunter figure as bots and the human's body show it, standing still for the pictures.
SceneObject& BuildHunterFigure() {
    SceneObject& root = SceneObject::CreateInactive("HunterFigure");
    Content::AddHunterBody(root);
    return root;
}

/// A hunter bot as the match makes one, its brain and legs switched off.
SceneObject& BuildHunterBotFigure() {
    SceneObject& bot = Content::BuildHunterBot();
    for (Component* part : std::initializer_list<Component*>{bot.Get<Vantro::AI::BotAIController>(),
                                                             bot.Get<Halvorn::ThirdPersonController>()})
        part->SetEnabled(false);
    return bot;
}

SceneObject& BuildHiderFigure() {
    SceneObject& root = SceneObject::CreateInactive("HiderFigure");
    Content::AddHiderBody(root);
    return root;
}

bool Photograph(Application& app, Camera& camera, SceneObject& figure, const std::filesystem::path& file, float yaw) {
    const Vec3 target = figure.Position() + Vec3{0, LookHeight, 0};
    const Vec3 eye = figure.Position() + figure.Rotation() * (FromEuler({0, yaw, 0}) * Vec3{0, 0, ViewDistance}) +
                     Vec3{0, ViewHeight, 0};
    camera.Object().SetPosition(eye);
    camera.Object().SetRotation(LookRotation(target - eye));
    app.Step(0);
    const Bitmap frame = Graphics::Get().ReadScreen({0, 0, Size.x, Size.y});
    if (frame.SavePng(file))
        return true;
    std::fprintf(stderr, "body_postcards: cannot write %s\n", file.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: body_postcards out_dir\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Application app({.display = Display::Offscreen, .size = Size});
    const bool done = Bench::VisitLevels(app, [&](const Bench::LevelVisit& visit) {
        const Vantro::GameLevelContext* level = Vantro::GameLevelContext::Instance();
        if (!level || !level->PlayerSpawnPoint)
            return true;
        // The match goes on around the pictures; the figures stand apart from it, on the spot where the player starts.
        const SceneObject& spawn = *level->PlayerSpawnPoint;
        for (const auto& [name, build] : {std::pair{"hider", &BuildHiderFigure},
                                          {"hunter", &BuildHunterFigure},
                                          {"hunterbot", &BuildHunterBotFigure}}) {
            SceneObject& figure = build();
            figure.SetPlacement({spawn.Position(), spawn.Rotation()});
            figure.SetActive(true);
            Animator& animator = *figure.GetInChildren<Animator>();
            for (const std::string& state : StatesToShow()) {
                animator.CrossFade(HashName(state), 0);
                app.Step(SettleTime);
                for (const Side& side : Sides) {
                    const std::string file = fmt::format("{}-{}-{}-{}.png", visit.name, name, state, side.name);
                    if (!Photograph(app, visit.camera, figure, out / file, side.yaw))
                        return false;
                }
            }
            figure.Destroy();
            app.Step(0);
        }
        return true;
    });
    return done ? 0 : 1;
}
