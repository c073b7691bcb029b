// match_frames [level...]: plays one whole match of each level off screen at 1280x720, from the lobby to the end of
// the match, and prints how long its frames took, update and drawing together: the median, the 99th percentile and the
// longest. The human stands still in the lobby and so hides; the bots play the match out.

#include "content/SceneList.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "game/match/GameLoopManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace Engine;

constexpr Int2 Size{1280, 720};
constexpr float FrameTime = 1.0F / 60;
/// Frames after the load that still build the level, bake its light and send its meshes up: loading, not play.
constexpr int LoadingFrames = 3;
/// A match that has not ended by then never will.
constexpr float MaxMatchSeconds = 600;

Vantro::GameState State() {
    const Vantro::GameLoopManager* loop = Vantro::GameLoopManager::Instance();
    return loop ? loop->CurrentState() : Vantro::GameState::None;
}

double Percentile(std::vector<double> times, double share) {
    if (times.empty())
        return 0;
    const auto at = std::size_t(share * double(times.size() - 1));
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(at), times.end());
    return times[at];
}

/// The wall time of each frame of one match, in milliseconds.
std::vector<double> PlayMatch(Application& app, int sceneIndex) {
    Scene::Get().Load(sceneIndex);
    for (int i = 0; i < LoadingFrames; ++i)
        app.Step(FrameTime);
    std::vector<double> times;
    bool hasLeftLobby = false;
    for (float played = 0; played < MaxMatchSeconds; played += FrameTime) {
        const auto started = std::chrono::steady_clock::now();
        app.Step(FrameTime);
        // Reading a pixel waits for the frame to be finished.
        (void)Graphics::Get().ReadScreen({0, 0, 1, 1});
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        const Vantro::GameState state = State();
        hasLeftLobby = hasLeftLobby || state == Vantro::GameState::Hiding || state == Vantro::GameState::Seeking;
        if (hasLeftLobby && (state == Vantro::GameState::GameOver || state == Vantro::GameState::Lobby))
            break;
    }
    return times;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> wanted(argv + 1, argv + argc);
    Application app({.display = Display::Offscreen, .size = Size});
    const std::vector<SceneDefinition> scenes = Content::GameScenes();
    Scene::Get().SetSceneList(scenes);
    for (int index = 1; index < int(scenes.size()); ++index) {
        const std::string& name = scenes[std::size_t(index)].name;
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), name) == wanted.end())
            continue;
        const std::vector<double> times = PlayMatch(app, index);
        std::printf("%s: %zu frames (%.0f s), median %.1f ms, 99th percentile %.1f ms, longest %.1f ms\n", name.c_str(),
                    times.size(), double(times.size()) * FrameTime, Percentile(times, 0.5), Percentile(times, 0.99),
                    times.empty() ? 0 : *std::max_element(times.begin(), times.end()));
        std::fflush(stdout);
    }
    return 0;
}
