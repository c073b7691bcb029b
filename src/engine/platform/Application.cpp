#include "engine/platform/Application.h"

#include "engine/animation/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/MainThread.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UISystem.h"

#include <chrono>
#include <random>
#include <thread>

namespace Engine {

namespace {

/// A longer stall of the real clock is taken as this much, so that a frame never covers minutes.
constexpr float MaxRunStep = 0.25F;

/// The folder named, made if it is missing, or the system's folder for the user's data, which is made for us.
std::filesystem::path ChooseDataFolder(const std::filesystem::path& given) {
    if (!given.empty()) {
        std::error_code error;
        std::filesystem::create_directories(given, error);
        if (error)
            throw std::runtime_error("Cannot make the data folder " + given.string() + ": " + error.message());
        return given;
    }
    std::filesystem::path folder = Window::DataFolder();
    if (folder.empty())
        throw std::runtime_error("Cannot find a folder for the user's data");
    return folder;
}

} // namespace

/// In the order they start. The window comes before the renderer that draws into its context, and the scene comes
/// last, so its objects are gone before any subsystem they use.
struct Application::Systems {
    Systems(const ApplicationDefinition& definition, const std::filesystem::path& dataFolder)
        : preferences(dataFolder / "preferences.json"), window(definition.display, definition.size),
          graphics(window.HasContext() ? std::make_unique<FrameRenderer>() : nullptr) {}

    Preferences preferences;
    Screen screen;
    Input input;
    Window window;
    Localization localization;
    Graphics graphics;
    UISystem ui;
    PhysicsWorld physics;
    Animation animation;
    CameraRig cameraRig;
    Audio audio;

    Scene scene;
};

Application::Application(const ApplicationDefinition& definition)
    : _dataFolder(ChooseDataFolder(definition.dataFolder)) {
    MainThread::Open();
    Time::Reset();
    Random() = RandomGenerator{definition.seed ? *definition.seed : std::random_device{}()};
    try {
        _systems = std::make_unique<Systems>(definition, _dataFolder);
    } catch (...) {
        MainThread::Close();
        throw;
    }
}

Application::~Application() {
    _systems->scene.DestroyEverything();
    MainThread::Close();
}

void Application::Step(float seconds) {
    Systems& systems = *_systems;
    Time::Advance(seconds);

    systems.window.PumpEvents();
    systems.input.BeginFrame();
    systems.ui.BeginFrame();
    systems.graphics.BeginFrame();
    MainThread::RunPosted();

    systems.scene.RunStarts();
    systems.scene.RunUpdates();
    systems.scene.RunTasks(Task::Pass::AfterUpdate);

    systems.animation.Step();
    systems.physics.Step();

    systems.scene.RunLateUpdates();

    systems.cameraRig.Step();

    systems.audio.Step();

    systems.graphics.DrawFrame(drawsFrames);
    systems.scene.RunTasks(Task::Pass::EndOfFrame);
    systems.graphics.Present();
    systems.window.Swap();
    systems.window.ApplyCursor();

    systems.scene.DestroyDoomed();
    systems.scene.RunPendingLoad();
}

void Application::Run() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!_systems->window.IsClosing()) {
        const auto period = std::chrono::duration<double>(1.0 / std::max(Time::TargetFrameRate(), 1));
        // Sleep most of the way, then yield, so that frames neither bunch up nor drift.
        const Clock::time_point due = last + std::chrono::duration_cast<Clock::duration>(period);
        if (due - Clock::now() > std::chrono::milliseconds(2))
            std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
        while (Clock::now() < due)
            std::this_thread::yield();
        const Clock::time_point now = Clock::now();
        const float seconds = std::min(std::chrono::duration<float>(now - last).count(), MaxRunStep);
        last = now;
        Step(seconds);
    }
    _systems->preferences.Save();
}

} // namespace Engine
