#include "content/SceneList.h"

#include "content/PersistentRoot.h"
#include "content/levels/Gallery.h"
#include "content/levels/Market.h"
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

/// Where the testers' console sits in the list: after the menu and the three levels. Only the debug build's menu
/// offers it.
[[maybe_unused]] constexpr int QAConsoleIndex = 4;

} // namespace

std::vector<SceneDefinition> GameScenes() {
    std::vector<SceneDefinition> scenes{
        {"MainMenu",
         [] {
             BuildSceneBasics();
             BuildMainMenuScreen();
             BuildAgeGate(false);
#ifndef NDEBUG
             BuildQAConsoleEntry(QAConsoleIndex);
#endif
         }},
        {"Playroom",
         [] {
             BuildSceneBasics();
             BuildPlayroom();
         }},
        {"Gallery",
         [] {
             BuildSceneBasics();
             BuildGallery();
         }},
        {"Market",
         [] {
             BuildSceneBasics();
             BuildMarket();
         }},
    };
    scenes.push_back({"QAConsole", [] {
                          BuildSceneBasics();
                          BuildQAConsoleScreen();
                      }});
    return scenes;
}

} // namespace Content
