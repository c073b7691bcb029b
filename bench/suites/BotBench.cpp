#include "content/levels/Playroom.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotManager.h"
#include "game/match/GameLoopManager.h"
#include "game/match/HunterRoleTrigger.h"
#include "support/game/GameTestApp.h"
#include "support/game/MatchScene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;
using Vantro::GameState;

/// One frame of the search in the Playroom with `players` taking part, one in five a hunter, bots for all but the
/// human: everything a frame does but draw the main view.
void FrameSimulate(benchmark::State& state) {
    const int players = int(state.range(0));
    Testing::GameTestApp app;
    Vantro::GameSettings settings = Testing::QuickSettings();
    settings.TotalPlayers = players;
    settings.HunterCount = std::max(1, players / 5);
    settings.LobbyTime = 2;
    settings.HidingTime = 2;
    settings.SearchTimeWhenPlayerIsHider = 100000;
    const auto match = Testing::LoadMatchScene(app, settings, Content::BuildPlayroomScenery);
    const auto seeking = [&] { return match->loop && match->loop->CurrentState() == GameState::Seeking; };
    if (!app.AdvanceUntil(seeking, 10)) {
        state.SkipWithError("the search never began");
        return;
    }
    // Settled, and hashed before timing, so that the hash does not depend on how many frames were timed.
    app.Advance(2);
    double hash = 0;
    for (const SceneObject* bot : Vantro::BotManager::Instance()->ActiveBots())
        if (bot)
            hash += double(bot->Position().x) + 2 * double(bot->Position().z);
    for (auto _ : state)
        app.Step();
    state.counters["hash"] = hash;
    state.counters["bots"] = double(Vantro::BotManager::Instance()->ActiveBots().size());
}
BENCHMARK(FrameSimulate)->Name("Frame/Simulate")->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
