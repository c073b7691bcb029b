// A hider bot painting itself in the Playroom: the rays, the small pictures of what they hit, spread over the frames
// they take, and the paint. Each run reports a hash of the painted texture beside its time.

#include "PixelHash.h"
#include "content/characters/BotTemplates.h"
#include "content/levels/Playroom.h"
#include "engine/scene/Scene.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotCamouflageHelper.h"
#include "game/hider/HiderTexturePainter.h"
#include "support/game/GameTestApp.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;
using Bench::HashOf;
using Vantro::AI::BotCamouflageHelper;

/// One bot's whole painting job, from its start to the frame it ends in.
void BotJob(benchmark::State& state) {
    Testing::GameTestApp app{{.display = Display::Offscreen}};
    Content::LevelLayout layout;
    Scene::Get().SetSceneList({{"Playroom", [&] { layout = Content::BuildPlayroomScenery(); }}});
    Scene::Get().Load(0);
    app.Step();
    SceneObject& bot = Content::BuildHiderBot();
    bot.SetPlacement(layout.hidingSpots.front());
    bot.SetActive(true);
    app.Step(3);
    // The first sample also makes the shared camera and warms its shaders, which a level's load pays for once.
    BotCamouflageHelper::PaintBotFromEnvironment(bot, "Pose1", 1);
    while (BotCamouflageHelper::ActivePaintingTasks() > 0)
        app.Step();

    int frames = 0;
    for (auto _ : state) {
        BotCamouflageHelper::PaintBotFromEnvironment(bot, "Pose1", 1);
        while (BotCamouflageHelper::ActivePaintingTasks() > 0) {
            app.Step();
            ++frames;
        }
    }
    const auto* painter = bot.Get<Vantro::AI::BotAIController>()->TexturePainter.Get();
    state.counters["frames"] = double(frames) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["hash"] = double(HashOf(painter->PaintableTexture(0)->Pixels()) % 1000000);
}

} // namespace

BENCHMARK(BotJob)->Name("Paint/BotJob")->Unit(benchmark::kMillisecond)->UseRealTime();
