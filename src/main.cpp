/*
 * Installs the local services, then sets the scene list, loads the scene at index 0 and stays in
 * the application's run loop; a std::runtime_error on the way is printed and becomes exit code 1.
 */
#include "content/SceneList.h"
#include "content/screens/HouseAdScreens.h"
#include "engine/platform/Application.h"
#include "sdk/Services.h"

#include <cstdio>
#include <exception>

namespace {

constexpr int MainMenuIndex = 0;

void Play() {
    Engine::Application app{{.display = Engine::Display::Window}};
    Sdk::Services::Install(Sdk::Services::Local(app.DataFolder(), Content::LocalServiceScreens()));
    Engine::Scene& scene = Engine::Scene::Get();
    scene.SetSceneList(Content::GameScenes());
    scene.Load(MainMenuIndex);
    app.Run();
}

} // namespace

int main() {
    try {
        Play();
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "vantro: %s\n", error.what());
        return 1;
    }
    return 0;
}
