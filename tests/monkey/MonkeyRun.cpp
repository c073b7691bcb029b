#include "MonkeyRun.h"

#include "content/SceneList.h"
#include "content/screens/HouseAdScreens.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"
#include "game/ui/UIManager.h"
#include "support/engine/TestApp.h"

#include <fmt/core.h>

#include <chrono>
#include <optional>

namespace Monkey {
namespace {

using namespace Engine;
using Vantro::GameState;

constexpr float FrameTime = 1.0F / 60;
/// A slow phone's frame, and a stall longer than the engine simulates.
constexpr float SlowFrameTime = 1.0F / 24;
constexpr float StallFrameTime = 0.4F;
constexpr double SlowStretchChance = 0.002;
constexpr double StallChance = 0.0005;
constexpr float DrawnStretchSeconds = 30;
constexpr int MainMenuIndex = 0;
/// How far a second of walking must carry the avatar for it to count as moving.
constexpr float MinimumWalk = 0.3F;
constexpr float WalkSeconds = 1.5F;

/// Keeps what the log says, sorted into faults and the rest.
class LogWatch {
public:
    explicit LogWatch(RunResult& result)
        : _result(result), _subscription(Log::OnMessage().Subscribe(
                               [this](Log::Level level, const std::string& text) { Take(level, text); })) {}

private:
    void Take(Log::Level level, const std::string& text) {
        if (level == Log::Level::Warning)
            ++_result.warnings[text];
        if (level != Log::Level::Error && level != Log::Level::Exception)
            return;
        if (level == Log::Level::Error && IsInjected(text))
            return;
        _result.faults.push_back(
            fmt::format("logged {}: {}", level == Log::Level::Error ? "error" : "exception", text));
    }

    /// An error that reports one of the monkey's own service failures is the game doing its job.
    static bool IsInjected(const std::string& text) {
        return text.find(FaultPlan::Marker) != std::string::npos ||
               (text.starts_with("[AppAnalyticsManager]") && text.find("UnavailableMissing") != std::string::npos);
    }

    RunResult& _result;
    Subscription _subscription;
};

/// Steps the app with the frame times a phone has: mostly smooth, sometimes slow, now and then a stall.
class Clock {
public:
    explicit Clock(std::uint64_t seed) : _random(seed ^ 0x9E3779B97F4A7C15ULL) {}

    float NextFrame() {
        std::uniform_real_distribution<double> unit{0, 1};
        if (_slowFramesLeft > 0) {
            --_slowFramesLeft;
            return SlowFrameTime;
        }
        if (unit(_random) < SlowStretchChance)
            _slowFramesLeft = int(_random() % 200);
        return unit(_random) < StallChance ? StallFrameTime : FrameTime;
    }

    /// Whether to draw now: in stretches that make up `share` of the time.
    bool Draws(float share, float frameTime) {
        std::uniform_real_distribution<float> unit{0, 1};
        if ((_stretchLeft -= frameTime) <= 0) {
            _isDrawing = unit(_random) < share;
            _stretchLeft = DrawnStretchSeconds * (0.5F + unit(_random));
        }
        return _isDrawing;
    }

private:
    std::mt19937_64 _random;
    int _slowFramesLeft = 0;
    float _stretchLeft = 0;
    bool _isDrawing = false;
};

/// Steps plain frames for a while, pressing nothing.
void Idle(Application& app, float seconds) {
    for (float elapsed = 0; elapsed < seconds; elapsed += FrameTime)
        app.Step(FrameTime);
}

void Tap(Application& app, Key key) {
    Input::Get().Push(InputEvents::KeyChanged{key, true});
    app.Step(FrameTime);
    Input::Get().Push(InputEvents::KeyChanged{key, false});
    app.Step(FrameTime);
}

bool IsLevel(const std::string& name) {
    return name == "Playroom" || name == "Gallery" || name == "Market";
}

GameState State() {
    const Vantro::GameLoopManager* loop = Vantro::GameLoopManager::Instance();
    return loop ? loop->CurrentState() : GameState::None;
}

/// The avatar the human plays now, when the phase lets it walk.
SceneObject* WalkingAvatar() {
    const Vantro::PlayerRoleManager* roles = Vantro::PlayerRoleManager::Instance();
    const GameState state = State();
    if (!roles || !(state == GameState::Lobby || state == GameState::Hiding || state == GameState::Seeking))
        return nullptr;
    const bool hunts = roles->currentRole == Vantro::PlayerRole::Hunter;
    // The hunter waits in the dome while the hiders hide.
    if (hunts && state == GameState::Hiding)
        return nullptr;
    SceneObject* avatar = hunts ? roles->hunterPlayer.Get() : roles->hiderPlayer.Get();
    return avatar && avatar->IsActiveInHierarchy() ? avatar : nullptr;
}

/// Whether a window other than the match screen, such as the painting or settings window, is on top.
bool IsWindowOpen() {
    const UI::UIManager* windows = UI::UIManager::Instance();
    const UI::UIWindow* window = windows ? windows->GetCurrentWindow() : nullptr;
    return window && window != windows->defaultWindow.Get();
}

/// Closes what covers the game, as a player would: Escape for cards and windows, Enter for forms.
void Uncover(Application& app) {
    constexpr int Attempts = 20;
    for (int i = 0; i < Attempts && (Input::Get().IsModal() || Time::IsPaused() || IsWindowOpen()); ++i) {
        Tap(app, i % 2 == 0 ? Key::Escape : Key::Enter);
        Idle(app, 0.5F);
    }
}

/// Whether walking keys move the avatar; tries each direction, in case a wall is in the way.
bool Walks(Application& app, SceneObject& avatar) {
    const Handle<SceneObject> handle{avatar};
    for (const Key key : {Key::W, Key::S, Key::A, Key::D}) {
        const Vec3 start = avatar.Position();
        Input::Get().Push(InputEvents::KeyChanged{key, true});
        Idle(app, WalkSeconds);
        Input::Get().Push(InputEvents::KeyChanged{key, false});
        app.Step(FrameTime);
        if (!handle)
            return false;
        const Vec3 offset = avatar.Position() - start;
        if (glm::length(Vec2{offset.x, offset.z}) > MinimumWalk)
            return true;
    }
    return false;
}

/// What a reader needs to tell why an avatar stands still.
std::string Describe(const SceneObject& avatar) {
    const Vec3 at = avatar.Position();
    const auto* inputs = avatar.GetInChildren<Halvorn::HalvornInputs>();
    const UI::UIManager* windows = UI::UIManager::Instance();
    const UI::UIWindow* window = windows ? windows->GetCurrentWindow() : nullptr;
    return fmt::format("{} at ({:.2f}, {:.2f}, {:.2f}), window {}, movement {}, modal {}, paused {}", avatar.Name(),
                       at.x, at.y, at.z, window ? window->Object().Name() : "none",
                       !inputs                   ? "without inputs"
                       : inputs->disableMovement ? "disabled"
                                                 : "enabled",
                       Input::Get().IsModal(), Time::IsPaused());
}

/// Afterwards the game must still be a game: time runs, and a player who starts a match can walk.
void CheckPlayable(Application& app, RunResult& result) {
    Idle(app, 1);
    Uncover(app);
    const double before = Time::Now();
    Idle(app, 1);
    if (Time::Now() - before < 0.9)
        result.faults.push_back(fmt::format("game time stands still in {}", Scene::Get().Name()));

    if (!IsLevel(Scene::Get().Name())) {
        Tap(app, Key::Enter); // the menu's play button
        Idle(app, 3);
    }
    constexpr float MatchPhaseTimeout = 500;
    SceneObject* avatar = nullptr;
    for (float waited = 0; waited < MatchPhaseTimeout; waited += 0.5F) {
        Uncover(app);
        if ((avatar = WalkingAvatar()))
            break;
        Idle(app, 0.5F);
    }
    if (!avatar)
        result.faults.push_back(
            fmt::format("no avatar to walk with in {}, state {}", Scene::Get().Name(), ToString(State())));
    else if (!Walks(app, *avatar))
        result.faults.push_back(fmt::format("the avatar does not walk in {}, state {}: {}", Scene::Get().Name(),
                                            ToString(State()), Describe(*avatar)));
}

} // namespace

std::string RunResult::Summary(std::uint64_t seed) const {
    std::string matchText;
    int total = 0;
    for (const auto& [level, count] : tally.matches) {
        matchText += fmt::format(" {}={}", level, count);
        total += count;
    }
    return fmt::format("seed {}: {:.2f} game h ({:.2f} h stepped) in {:.0f} s, {} matches ({}), {} scene changes, "
                       "{} clicks, {} resizes, {} focus losses, {} fault mixes, {} faults",
                       seed, tally.gameSeconds / 3600, tally.steppedSeconds / 3600, realSeconds, total,
                       matchText.empty() ? "" : matchText.substr(1), tally.sceneLoads, tally.buttonClicks,
                       tally.resizes, tally.focusChanges, tally.faultShuffles, faults.size());
}

RunResult Run(const RunDefinition& definition) {
    RunResult result;
    const auto started = std::chrono::steady_clock::now();
    const LogWatch watch{result};
    const Testing::TemporaryFolder folder;
    auto plan = std::make_shared<FaultPlan>();
    {
        Application app{{.display = definition.display, .dataFolder = folder.Path(), .seed = definition.seed}};
        Sdk::Services::Install(FlakyServices(folder.Path(), Content::LocalServiceScreens(), plan));
        Scene::Get().SetSceneList(Content::GameScenes());
        Scene::Get().Load(MainMenuIndex);

        Monkey monkey{definition.seed, plan};
        Clock clock{definition.seed};
        for (double stepped = 0; stepped < definition.seconds && monkey.StuckReason().empty();) {
            const float frameTime = clock.NextFrame();
            app.drawsFrames = definition.display != Display::None && clock.Draws(definition.drawnShare, frameTime);
            monkey.Act(frameTime);
            app.Step(frameTime);
            stepped += frameTime;
        }
        if (!monkey.StuckReason().empty())
            result.faults.push_back("stuck: " + monkey.StuckReason());
        monkey.Calm();
        app.drawsFrames = false;
        CheckPlayable(app, result);
        result.tally = monkey.Counts();
        // The failures answered from the plan's worker must not outlive the game they call into.
        Sdk::Services::Install({});
        plan.reset();
    }
    result.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

} // namespace Monkey
