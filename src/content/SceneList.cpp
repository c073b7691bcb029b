#include "content/SceneList.h"

#include "content/PersistentRoot.h"
#include "content/levels/Playroom.h"
#include "content/screens/HouseAdScreens.h"
#include "content/screens/MainMenuScreen.h"
#include "content/screens/QAConsoleScreen.h"
#include "content/screens/ServiceScreens.h"

namespace Content {
namespace {

/// What every scene holds beside its own contents.
void BuildSceneBasics() {
    AddServiceTexts();
    BuildPersistentRoot();
    BuildPersistentServices();
    BuildSceneData();
    BuildConnectivityCheck();
}

/// Where the testers' console sits in the list.
constexpr std::size_t QAConsoleIndex = 4;

} // namespace

std::vector<SceneDefinition> GameScenes() {
    std::vector<SceneDefinition> scenes{
        {"MainMenu",
         [] {
             BuildSceneBasics();
             BuildMainMenuScreen();
         }},
        {"Playroom",
         [] {
             BuildSceneBasics();
             BuildPlayroom();
         }},
    };
    // Levels not built yet open the menu, so the console keeps its place.
    while (scenes.size() < QAConsoleIndex)
        scenes.push_back({"MainMenu", [] {
                              BuildSceneBasics();
                              BuildMainMenuScreen();
                          }});
    scenes.push_back({"QAConsole", [] {
                          BuildSceneBasics();
                          BuildQAConsoleScreen();
                      }});
    return scenes;
}

} // namespace Content
