// What painting costs: one brush stroke with its upload, the two pictures the camouflage index takes per direction,
// and whole frames of the Playroom while the hider paints itself.

#include "content/SceneList.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "game/hider/CamouflageMeter.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/match/PlayerRoleManager.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/UIManager.h"
#include "support/game/GameTestApp.h"
#include "support/game/PaintableBody.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

using namespace Engine;

constexpr Int2 FrameSize{1280, 720};

/// One short segment of radius 20 on a 1024 x 1024 texture, sent to the GPU: a stroke costs what its brush covers.
void Stroke(benchmark::State& state) {
    Testing::TestApp app{{.display = Display::Offscreen, .size = FrameSize}};
    Testing::PaintableBall ball = Testing::BuildPaintableBall("Body", {});
    ball.object->SetActive(true);
    app.Step();
    const TexturePtr texture = ball.painter->PaintableTexture(0);
    GpuResources gpu;
    gpu.Texture(texture);
    glFinish();
    float angle = 0;
    for (auto _ : state) {
        // Around and around the middle of the texture, one brush width at a time.
        const Vec2 from = Vec2{0.5F} + 0.2F * Vec2{std::cos(angle), std::sin(angle)};
        angle += 0.05F;
        const Vec2 to = Vec2{0.5F} + 0.2F * Vec2{std::cos(angle), std::sin(angle)};
        ball.painter->PaintLine(from, to, Color{0.3F, 0.6F, 0.2F}, 20);
        gpu.Texture(texture);
        glFinish();
    }
    state.counters["hash"] = double(texture->Pixels().At(512 + 204, 512).g);
}

/// Loads the Playroom and waits for its lobby to be under way.
Testing::GameTestApp& PlayroomApp(std::optional<Testing::GameTestApp>& slot) {
    slot.emplace(Testing::TestAppDefinition{.display = Display::Offscreen, .size = FrameSize});
    slot->App().drawsFrames = true;
    Scene::Get().SetSceneList(Content::GameScenes());
    Scene::Get().Load(1);
    slot->Advance(2);
    return *slot;
}

SceneObject& Hider() {
    return *Vantro::PlayerRoleManager::Instance()->hiderPlayer.Get();
}

/// The surface and the body pictures of one direction, where the human hider stands in the Playroom.
void CamouflageSample(benchmark::State& state) {
    std::optional<Testing::GameTestApp> slot;
    PlayroomApp(slot);
    SceneObject& hider = Hider();
    const Vec3 center = hider.Position() + Vantro::CamouflageMeter::CenterHeight * Axis::Up;
    Vec3 direction = Axis::Down;
    std::optional<RayHit> hit;
    for (const Vec3& each : std::array{hider.Forward(), -hider.Forward(), hider.Right(), -hider.Right(), Axis::Down}) {
        hit = Physics::Raycast({center, each}, Vantro::CamouflageMeter::RayLength,
                               {LayerMask::AllExcept(Layer::IgnoreRaycast), Triggers::Ignore});
        if (hit && &hit->Object().Root() != &hider) {
            direction = each;
            break;
        }
    }
    if (!hit) {
        state.SkipWithError("no surface around the hider");
        return;
    }
    Vantro::CamouflageMeter::Sample sample;
    for (auto _ : state)
        sample = Vantro::CamouflageMeter::SampleColors(hider, center, hit->point, direction);
    state.counters["hash"] = double(sample.background.ToBytes().r * 1000 + sample.body.ToBytes().r);
}

/// Whole frames of the Playroom with the painting window open and the pointer painting over the body.
void Painting(benchmark::State& state) {
    std::optional<Testing::GameTestApp> slot;
    Testing::GameTestApp& app = PlayroomApp(slot);
    UI::UIManager::Instance()->OpenWindow<UI::PaintModeMenu>();
    app.Step(3);
    const Camera* camera = Camera::Main();
    if (!camera) {
        state.SkipWithError("no main camera");
        return;
    }
    const Vec3 chest = Hider().Position() + Vec3{0, 1.2F, 0};
    const Vec2 middle{camera->WorldToScreenPoint(chest)};
    Input& input = Input::Get();
    input.Push(InputEvents::MouseMoved{.position = middle});
    input.Push(InputEvents::KeyChanged{.key = Key::MouseLeft, .isDown = true});
    app.Step();
    Graphics& graphics = Graphics::Get();
    float angle = 0;
    for (auto _ : state) {
        angle += 0.2F;
        input.Push(InputEvents::MouseMoved{.position = middle + 30.0F * Vec2{std::cos(angle), std::sin(angle)}});
        app.Step();
        benchmark::DoNotOptimize(graphics.ReadScreen({0, 0, 1, 1}));
    }
    state.counters["draws"] = double(graphics.DrawCallCount());
}

} // namespace

BENCHMARK(Stroke)->Name("Paint/Stroke")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(CamouflageSample)->Name("Paint/CamouflageSample")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Painting)->Name("Frame/Render/Painting")->Unit(benchmark::kMillisecond)->UseRealTime();
