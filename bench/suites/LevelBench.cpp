// Loading the game's levels, at 1280x720 on whatever GL the machine has, as a player who picks one in the menu waits
// for it.

#include "content/SceneList.h"
#include "content/screens/HouseAdScreens.h"
#include "engine/render/Graphics.h"
#include "sdk/Services.h"
#include "support/engine/TestApp.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

constexpr Int2 FrameSize{1280, 720};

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

/// From nothing to the main menu's first picture, as a player who starts the game waits for it: the window and its GL
/// context, the services, the menu scene with its fonts and pictures, and one drawn frame.
void StartToMenu(benchmark::State& state) {
    for (auto _ : state) {
        {
            Testing::TestApp app{{.display = Display::Offscreen, .size = FrameSize}};
            app.App().drawsFrames = true;
            Sdk::Services::Install(Sdk::Services::Local(app.App().DataFolder(), Content::LocalServiceScreens()));
            Scene& scene = Scene::Get();
            scene.SetSceneList(Content::GameScenes());
            scene.Load(0);
            app.Step();
            benchmark::DoNotOptimize(Graphics::Get().ReadScreen({0, 0, 1, 1}));
            state.PauseTiming(); // closing the app is no part of the wait
        }
        Sdk::Services::Install({});
        state.ResumeTiming();
    }
}

} // namespace

// Once: a second start in the same process finds the fonts, pictures and shaders of the first already made.
BENCHMARK(StartToMenu)->Name("Start/Menu")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(LevelLoad, Playroom, 1)->Name("Load/Playroom")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LevelLoad, Gallery, 2)->Name("Load/Gallery")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LevelLoad, Market, 3)->Name("Load/Market")->Unit(benchmark::kMillisecond)->UseRealTime();
