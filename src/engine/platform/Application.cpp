#include "engine/platform/Application.h"

#include "engine/core/MainThread.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Localization.h"

#include <random>

namespace Engine {

/// In the order they start. The scene comes last, so its objects are gone before any subsystem they use.
struct Application::Systems {
    explicit Systems(const std::filesystem::path& dataFolder) : preferences(dataFolder / "preferences.json") {}

    Preferences preferences;
    Screen screen;
    Input input;
    Localization localization;
    Graphics graphics;

    Scene scene;
};

Application::Application(const ApplicationDefinition& definition) : _dataFolder(definition.dataFolder) {
    MainThread::Open();
    Time::Reset();
    Random() = RandomGenerator{definition.seed ? *definition.seed : std::random_device{}()};
    _systems = std::make_unique<Systems>(_dataFolder);
    _systems->screen.size = definition.size;
    _systems->screen.safeArea = {{}, definition.size};
}

Application::~Application() {
    _systems->scene.DestroyEverything();
    MainThread::Close();
}

void Application::Step(float seconds) {
    Systems& systems = *_systems;
    Time::Advance(seconds);

    systems.input.BeginFrame();
    systems.graphics.BeginFrame();
    MainThread::RunPosted();

    systems.scene.RunStarts();
    systems.scene.RunUpdates();
    systems.scene.RunTasks(Task::Pass::AfterUpdate);

    systems.scene.RunLateUpdates();

    systems.graphics.DrawFrame(drawsFrames);
    systems.scene.RunTasks(Task::Pass::EndOfFrame);
    systems.graphics.Present();

    systems.scene.DestroyDoomed();
    systems.scene.RunPendingLoad();
}

} // namespace Engine
