// Plays match after match, each level in turn, and reports the memory each lobby starts with: the process's resident
// size and the bytes the allocator has handed out and not had back. Whatever grows from one match to the next, when
// every match starts from a freshly loaded scene, is a leak.
//
//   match_memory [--matches N] [--drawn-every K]
//
// Frames are drawn offscreen, one in K, so the GL side is measured too without paying for every frame.

#include "content/SceneList.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "game/match/GameLoopManager.h"
#include "sdk/Services.h"
#include "support/engine/TestApp.h"

#include <fmt/core.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using Vantro::GameState;

constexpr int LevelCount = 3;
constexpr int FirstLevel = 1;
/// The engine simulates no longer frame than this, so it is the quickest honest step.
constexpr float FrameTime = Time::MaxDelta;
/// The first matches warm caches, fonts and shaders; growth is counted from this one on.
constexpr int BaselineMatch = 5;
constexpr double Megabyte = 1024.0 * 1024.0;
/// Longer than a whole match with its post-game wait.
constexpr float MatchTimeout = 900;

/// A line of /proc/self/status, such as "VmRSS", in bytes.
double StatusBytes(const std::string& key) {
    std::ifstream status{"/proc/self/status"};
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(key + ":"))
            return std::stod(line.substr(key.size() + 1)) * 1024; // the kernel counts in kB
    return 0;
}

/// The allocator's bytes in use, in every arena, mapped blocks included.
double LiveHeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

/// The least-squares slope of the samples against their match numbers, in megabytes a match. A lobby's heap swings
/// by a few megabytes with whatever work is in flight, so the trend tells growth better than two single samples.
double SlopePerMatch(const std::vector<std::pair<int, double>>& samples) {
    double meanMatch = 0;
    double meanBytes = 0;
    for (const auto& [match, bytes] : samples) {
        meanMatch += match;
        meanBytes += bytes;
    }
    meanMatch /= double(samples.size());
    meanBytes /= double(samples.size());
    double covariance = 0;
    double variance = 0;
    for (const auto& [match, bytes] : samples) {
        covariance += (match - meanMatch) * (bytes - meanBytes);
        variance += (match - meanMatch) * (match - meanMatch);
    }
    return variance > 0 ? covariance / variance / Megabyte : 0;
}

GameState State() {
    const Vantro::GameLoopManager* loop = Vantro::GameLoopManager::Instance();
    return loop ? loop->CurrentState() : GameState::None;
}

class Player {
public:
    Player(Application& app, int drawnEvery) : _app(app), _drawnEvery(drawnEvery) {}

    void Step() {
        _app.drawsFrames = ++_frame % _drawnEvery == 0;
        _app.Step(FrameTime);
    }

    bool StepUntil(GameState state, float timeout) {
        for (float waited = 0; State() != state; waited += FrameTime) {
            if (waited > timeout)
                return false;
            Step();
        }
        return true;
    }

private:
    Application& _app;
    int _drawnEvery;
    long _frame = 0;
};

struct Options {
    int matches = 50;
    int drawnEvery = 10;
};

Options Parse(int count, char** arguments) {
    Options options;
    for (int i = 1; i + 1 < count; i += 2) {
        const std::string name = arguments[i];
        if (name == "--matches")
            options.matches = std::max(BaselineMatch + 1, std::stoi(arguments[i + 1]));
        else if (name == "--drawn-every")
            options.drawnEvery = std::max(1, std::stoi(arguments[i + 1]));
    }
    return options;
}

} // namespace

int main(int count, char** arguments) {
    const Options options = Parse(count, arguments);
    const Testing::TemporaryFolder folder;
    Application app{{.display = Display::Offscreen, .dataFolder = folder.Path(), .seed = 1}};
    // No screens for the house ads: a card would stand still until somebody closed it.
    Sdk::Services::Install(Sdk::Services::Local(folder.Path()));
    Scene& scene = Scene::Get();
    scene.SetSceneList(Content::GameScenes());
    Player player{app, options.drawnEvery};
    const auto started = std::chrono::steady_clock::now();

    double baseRss = 0;
    double baseHeap = 0;
    std::vector<std::pair<int, double>> rssSamples;
    std::vector<std::pair<int, double>> heapSamples;
    std::printf("match level     rss MB  heap MB\n");
    for (int match = 1; match <= options.matches; ++match) {
        scene.Load(FirstLevel + (match - 1) % LevelCount);
        if (!player.StepUntil(GameState::Lobby, 5)) {
            std::fprintf(stderr, "match_memory: no lobby in %s\n", scene.Name().c_str());
            return 1;
        }
        const double rss = StatusBytes("VmRSS");
        const double heap = LiveHeapBytes();
        if (match == BaselineMatch) {
            baseRss = rss;
            baseHeap = heap;
        }
        if (match >= BaselineMatch) {
            rssSamples.emplace_back(match, rss);
            heapSamples.emplace_back(match, heap);
        }
        std::printf("%5d %-9s %7.1f %8.1f\n", match, scene.Name().c_str(), rss / Megabyte, heap / Megabyte);
        std::fflush(stdout);
        if (!player.StepUntil(GameState::GameOver, MatchTimeout)) {
            std::fprintf(stderr, "match_memory: match %d in %s never ended\n", match, scene.Name().c_str());
            return 1;
        }
    }
    // Measured again in the level the baseline was taken in, so that only growth shows.
    scene.Load(FirstLevel + (BaselineMatch - 1) % LevelCount);
    player.StepUntil(GameState::Lobby, 5);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("peak rss %.1f MB; from match %d to %d: rss %+.1f MB, heap %+.2f MB; %d matches in %.0f s\n",
                StatusBytes("VmHWM") / Megabyte, BaselineMatch, options.matches,
                (StatusBytes("VmRSS") - baseRss) / Megabyte, (LiveHeapBytes() - baseHeap) / Megabyte, options.matches,
                seconds);
    std::printf("trend from match %d on: rss %+.3f MB a match, heap %+.3f MB a match\n", BaselineMatch,
                SlopePerMatch(rssSamples), SlopePerMatch(heapSamples));
    return 0;
}
