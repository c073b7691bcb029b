// Frames of small built scenes, drawn offscreen at 1280x720 on whatever GL the machine has. Each reports a hash of
// the finished picture beside its time, so that a change that alters what is drawn shows up next to one that only
// alters how fast.

#include "PixelHash.h"
#include "content/SceneList.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "support/engine/RenderScene.h"
#include "support/engine/TestApp.h"
#include "support/game/GameTestApp.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

using namespace Engine;
using Bench::HashOf;

constexpr Int2 FrameSize{1280, 720};

/// Processor time of the calling thread alone, in milliseconds: the game, and the driver's work that it waits for.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

void RunFrames(benchmark::State& state, const std::function<void()>& build) {
    Testing::TestApp app{{.display = Display::Offscreen, .size = FrameSize}};
    app.App().drawsFrames = true;
    build();
    // The first frames bake the lighting and send every mesh up; a match never pays for them again.
    app.Step(3);
    Graphics& graphics = Graphics::Get();
    const std::clock_t started = std::clock();
    for (auto _ : state) {
        app.Step();
        // Reading a pixel waits for the frame to be finished, so the time is the frame's and not its queueing.
        benchmark::DoNotOptimize(graphics.ReadScreen({0, 0, 1, 1}));
    }
    // The CPU time of every thread, the driver's too: on a busy machine a steadier measure of the work than the clock.
    state.counters["cpu_ms"] = benchmark::Counter(double(std::clock() - started) * 1000 / CLOCKS_PER_SEC /
                                                  double(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    state.counters["draws"] = double(graphics.DrawCallCount());
    state.counters["hash"] = double(HashOf(graphics.ReadScreen({0, 0, FrameSize.x, FrameSize.y})) % 1000000);
}

void Basic(benchmark::State& state) {
    RunFrames(state, [] { Testing::BuildLitRoom(); });
}

void PropField(benchmark::State& state) {
    RunFrames(state, [] { Testing::BuildPropField(200, 60000); });
}

/// One small off-screen picture of the prop field through a narrow camera, as the colour samplers take them.
void Sample(benchmark::State& state) {
    Testing::TestApp app{{.display = Display::Offscreen, .size = FrameSize}};
    Camera& main = Testing::BuildPropField(200, 60000);
    SceneObject& probe = SceneObject::Create("Probe");
    probe.SetPlacement(main.Object().GetPlacement());
    Camera& sampler = probe.Add<Camera>();
    sampler.fieldOfView = 3;
    app.Step(3);
    std::uint64_t hash = 0;
    for (auto _ : state)
        hash = HashOf(sampler.Render({16, 16}));
    state.counters["hash"] = double(hash % 1000000);
}

/// Where a level costs the most to draw, as the view sweep found it: a camera a player can have, turned by `yaw`
/// degrees from +Z and tipped `pitch` degrees down.
struct WorstView {
    int sceneIndex = 0;
    Vec3 eye;
    float yaw = 0;
    float pitch = 0;
};

constexpr WorstView PlayroomWorst{1, {10, 1.7F, -8}, 225, 20};
constexpr WorstView GalleryWorst{2, {-8, 4.5F, -8}, 180, 20};
constexpr WorstView MarketWorst{3, {10, 4.5F, 4}, 270, 20};

/// A whole frame of a level in play: the game's rules, its bots and the drawing of everything, seen from the level's
/// most costly view.
void LevelFrame(benchmark::State& state, const WorstView& worst) {
    Testing::GameTestApp app{{.display = Display::Offscreen, .size = FrameSize}};
    app.App().drawsFrames = true;
    Scene& scene = Scene::Get();
    scene.SetSceneList(Content::GameScenes());
    scene.Load(worst.sceneIndex);
    app.Advance(3);
    Camera& camera = *Camera::Main();
    // Held at the view rather than following the avatar.
    if (auto* brain = camera.Object().Get<CameraBrain>())
        brain->SetEnabled(false);
    camera.Object().SetPosition(worst.eye);
    camera.Object().SetRotation(glm::angleAxis(glm::radians(worst.yaw), Axis::Up) *
                                glm::angleAxis(glm::radians(worst.pitch), Axis::Right));
    app.Step();
    Graphics& graphics = Graphics::Get();
    const std::clock_t started = std::clock();
    const double mainStarted = ThreadMs();
    for (auto _ : state) {
        app.Step();
        benchmark::DoNotOptimize(graphics.ReadScreen({0, 0, 1, 1}));
    }
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["main_ms"] = (ThreadMs() - mainStarted) / frames;
    state.counters["cpu_ms"] = benchmark::Counter(double(std::clock() - started) * 1000 / CLOCKS_PER_SEC / frames);
    state.counters["draws"] = double(graphics.DrawCallCount());
}

} // namespace

BENCHMARK_CAPTURE(LevelFrame, Playroom, PlayroomWorst)
    ->Name("Frame/Render/Playroom")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LevelFrame, Gallery, GalleryWorst)
    ->Name("Frame/Render/Gallery")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LevelFrame, Market, MarketWorst)
    ->Name("Frame/Render/Market")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Sample)->Name("Frame/Render/Sample16")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Basic)->Name("Frame/Render/Basic")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PropField)->Name("Frame/Render/Field60k")->Unit(benchmark::kMillisecond)->UseRealTime();
