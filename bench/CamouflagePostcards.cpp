// camouflage_postcards out_dir: in each level, stands the human hider at a few hiding spots, paints it all over with
// the colour the pipette takes off the surface behind it, and saves what a hunter six metres away sees, unpainted and
// painted, as <level>-<spot>-before.png and -after.png. Prints the camouflage index measured at each spot, to judge
// by eye whether a well painted body really disappears, and whether the index agrees.

#include "content/SceneList.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "game/ai/BotHidingSpotBaker.h"
#include "game/hider/ColorPickerPipette.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"
#include "support/game/GameTestApp.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace Engine;

constexpr Int2 Size{1280, 720};
/// Spots looked at in each level, spread over its list.
constexpr int SpotsPerLevel = 4;
/// Where the hunter stands: this far in front of the hider, at eye height.
constexpr float HunterDistance = 6;
constexpr float HunterEyeHeight = 1.65F;
/// The pipette is put on the surface this far beside the body's middle, where the body does not cover it.
constexpr float PickBeside = 0.75F;

SceneObject& Hider() {
    return *Vantro::PlayerRoleManager::Instance()->hiderPlayer.Get();
}

Vantro::HiderTexturePainter& Painter() {
    return *Hider().GetInChildren<Vantro::HiderTexturePainter>();
}

/// Puts the main camera where a hunter in front of the hider would look from, and draws the frame.
Bitmap HunterView(Testing::GameTestApp& app) {
    Camera& camera = *Camera::Main();
    const SceneObject& hider = Hider();
    const Vec3 chest = hider.Position() + Vec3{0, 1.1F, 0};
    const Vec3 eye = hider.Position() + HunterDistance * hider.Forward() + Vec3{0, HunterEyeHeight, 0};
    camera.Object().SetPosition(eye);
    camera.Object().SetRotation(LookRotation(chest - eye));
    app.Step();
    return Graphics::Get().ReadScreen({0, 0, Size.x, Size.y});
}

/// The colour the pipette takes in the hunter's view from the surface behind the hider, beside its body.
std::optional<Color> PickBehind(const Bitmap& frame) {
    const SceneObject& hider = Hider();
    const Vec3 center = hider.Position() + Vec3{0, 1.0F, 0};
    const QueryFilter filter{LayerMask::AllExcept(Layer::IgnoreRaycast, Layer::Player), Triggers::Ignore};
    const Vec3 beside = center + PickBeside * hider.Right();
    const std::optional<RayHit> hit = Physics::Raycast({beside, -hider.Forward()}, 3, filter);
    if (!hit)
        return std::nullopt;
    const Vec2 screen{Camera::Main()->WorldToScreenPoint(hit->point)};
    const PixelRect block = Vantro::ColorPickerPipette::BlockAt(screen, Size);
    Bitmap pixels(block.width, block.height);
    for (int y = 0; y < block.height; ++y)
        for (int x = 0; x < block.width; ++x)
            pixels.At(x, y) = frame.At(block.x + x, block.y + y);
    return Vantro::ColorPickerPipette::AverageOf(pixels, 1);
}

bool Save(const Bitmap& frame, const std::filesystem::path& file) {
    if (frame.SavePng(file))
        return true;
    std::fprintf(stderr, "camouflage_postcards: cannot write %s\n", file.c_str());
    return false;
}

/// Lets the body stand still at the spot long enough for a measurement to finish, and returns its index.
float MeasureAt(Testing::GameTestApp& app) {
    app.Advance(4.5F);
    return Painter().GetCamouflageIndex();
}

bool PhotographLevel(Testing::GameTestApp& app, const std::string& level, const std::filesystem::path& out) {
    const auto* baker = Scene::Get().Find<Vantro::AI::BotHidingSpotBaker>();
    if (!baker || baker->BakedSpots().empty())
        return true;
    if (auto* brain = Camera::Main()->Object().Get<CameraBrain>())
        brain->SetEnabled(false);
    const std::span<const Vantro::AI::HidingSpot> spots = baker->BakedSpots();
    for (int index = 0; index < SpotsPerLevel; ++index) {
        const Vantro::AI::HidingSpot& spot = spots[std::size_t(index) * spots.size() / SpotsPerLevel];
        SceneObject& hider = Hider();
        hider.SetPosition(spot.position);
        hider.SetRotation(FromEuler(spot.rotationEuler));
        Painter().ResetDrawing();
        app.Step(10);
        const float before = MeasureAt(app);
        const Bitmap unpainted = HunterView(app);
        const std::optional<Color> picked = PickBehind(unpainted);
        if (!picked)
            continue;
        Painter().FillWithColor(*picked);
        const float after = MeasureAt(app);
        const Bitmap painted = HunterView(app);
        const std::string stem = fmt::format("{}-{}", level, index);
        if (!Save(unpainted, out / (stem + "-before.png")) || !Save(painted, out / (stem + "-after.png")))
            return false;
        std::printf("%s picked #%s index %.2f -> %.2f  %s\n", stem.c_str(), picked->ToHex().c_str(), before, after,
                    Painter().DebugCamoText().c_str());
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: camouflage_postcards out_dir\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Testing::GameTestApp app{{.display = Display::Offscreen, .size = Size}};
    app.App().drawsFrames = true;
    const std::vector<SceneDefinition> scenes = Content::GameScenes();
    Scene::Get().SetSceneList(scenes);
    for (int index = 1; index <= 3; ++index) {
        Scene::Get().Load(index);
        const bool hiding = app.AdvanceUntil(
            [] {
                const auto* loop = Vantro::GameLoopManager::Instance();
                return loop && loop->CurrentState() == Vantro::GameState::Hiding;
            },
            40);
        if (!hiding) {
            std::fprintf(stderr, "camouflage_postcards: %s never reached hiding\n",
                         scenes[std::size_t(index)].name.c_str());
            return 1;
        }
        if (!PhotographLevel(app, scenes[std::size_t(index)].name, out))
            return 1;
    }
    return 0;
}
