/*
 * Adds the game's services and scenes to the stepped engine, and a wait for work done on other
 * threads.
 */
#include "support/game/GameTestApp.h"

#include "content/SceneList.h"
#include "content/screens/HouseAdScreens.h"
#include "engine/scene/Scene.h"
#include "sdk/Services.h"

#include <thread>

namespace Testing {

GameTestApp::GameTestApp(const TestAppDefinition& definition) : TestApp(definition) {
    Sdk::Services::Install(Sdk::Services::Local(App().DataFolder()));
}

void GameTestApp::InstallShippedServices() {
    Sdk::Services::Install(Sdk::Services::Local(App().DataFolder(), Content::LocalServiceScreens()));
}

void GameTestApp::LoadGameScene(int index) {
    // The list must be set first, since the scene is loaded by its index in it.
    Scene::Get().SetSceneList(Content::GameScenes());
    Scene::Get().Load(index);
    Step(2);
}

bool GameTestApp::StepUntilReal(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Each round also advances game time by one frame, so the timeout limits real time, not game
    // time.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
        Step();
    }
    return true;
}

// Runs before the base destructor, so the services are already replaced when the application shuts
// down.
GameTestApp::~GameTestApp() {
    // The next app, if any, installs services of its own; until then nothing is recorded.
    Sdk::Services::Install({});
}

} // namespace Testing
