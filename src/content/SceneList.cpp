#include "content/SceneList.h"

#include "content/PersistentRoot.h"
#include "content/levels/Playroom.h"
#include "content/screens/MainMenuScreen.h"

namespace Content {
namespace {

/// What every scene holds beside its own contents.
void BuildSceneBasics() {
    BuildPersistentRoot();
    BuildSceneData();
}

} // namespace

std::vector<SceneDefinition> GameScenes() {
    return {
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
}

} // namespace Content
