// Whole frames of the game's levels as a player sees them, at 1280x720 on whatever GL the machine has: the level's
// scenery, its characters, the match screen and its camera, after the loading and first frames are over.

#include "content/SceneList.h"
#include "engine/render/Graphics.h"
#include "sdk/Services.h"
#include "support/engine/TestApp.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

using namespace Engine;

constexpr Int2 FrameSize{1280, 720};
/// Long enough for the loading window to close and the lobby to begin.
constexpr float WarmUpSeconds = 2;

void LevelFrames(benchmark::State& state, int sceneIndex) {
    Testing::TestApp app{{.display = Display::Offscreen, .size = FrameSize}};
    app.App().drawsFrames = true;
    Sdk::Services::Install(Sdk::Services::Local(app.App().DataFolder()));
    Scene& scene = Scene::Get();
    scene.SetSceneList(Content::GameScenes());
    scene.Load(sceneIndex);
    app.Advance(WarmUpSeconds);
    Graphics& graphics = Graphics::Get();
    const std::clock_t started = std::clock();
    for (auto _ : state) {
        app.Step();
        // Reading a pixel waits for the frame to be finished, so the time is the frame's and not its queueing.
        benchmark::DoNotOptimize(graphics.ReadScreen({0, 0, 1, 1}));
    }
    state.counters["cpu_ms"] = benchmark::Counter(double(std::clock() - started) * 1000 / CLOCKS_PER_SEC /
                                                  double(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    state.counters["draws"] = double(graphics.DrawCallCount());
}

/// From asking for the level to its first picture on screen: building the scene, baking its walkable surface, light
/// and hiding spots, and drawing once.
void LevelLoad(benchmark::State& state, int sceneIndex) {
    Testing::TestApp app{{.display = Display::Offscreen, .size = FrameSize}};
    app.App().drawsFrames = true;
    Sdk::Services::Install(Sdk::Services::Local(app.App().DataFolder()));
    Scene& scene = Scene::Get();
    scene.SetSceneList(Content::GameScenes());
    for (auto _ : state) {
        scene.Load(sceneIndex);
        app.Step();
        benchmark::DoNotOptimize(Graphics::Get().ReadScreen({0, 0, 1, 1}));
    }
}

} // namespace

BENCHMARK_CAPTURE(LevelLoad, Playroom, 1)->Name("Load/Playroom")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LevelLoad, Gallery, 2)->Name("Load/Gallery")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LevelLoad, Market, 3)->Name("Load/Market")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LevelFrames, Playroom, 1)
    ->Name("Frame/Render/Playroom")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LevelFrames, Gallery, 2)->Name("Frame/Render/Gallery")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LevelFrames, Market, 3)->Name("Frame/Render/Market")->Unit(benchmark::kMillisecond)->UseRealTime();
