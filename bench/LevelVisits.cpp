/*
 * Loads the wanted levels one at a time, lets each settle for two frames, frees its camera and
 * passes it to the caller's callback, whose result decides whether the walk goes on.
 */
#include "LevelVisits.h"

#include "content/SceneList.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Bench {

using namespace Engine;

namespace {

constexpr float FrameTime = 1.0F / 60;

bool IsWanted(const std::string& name, const std::vector<std::string>& wanted) {
    return wanted.empty() || std::ranges::find(wanted, name) != wanted.end();
}

} // namespace

// Names that match no level are skipped silently, so the result is true even when nothing was
// visited.
bool VisitLevels(Application& app, const std::function<bool(const LevelVisit&)>& visit,
                 const std::vector<std::string>& wanted) {
    const std::vector<SceneDefinition> scenes = Content::GameScenes();
    Scene::Get().SetSceneList(scenes);
    // Scene 0 is the main menu.
    for (std::size_t index = 1; index < scenes.size(); ++index) {
        const std::string& name = scenes[index].name;
        if (!IsWanted(name, wanted))
            continue;
        Scene::Get().Load(int(index));
        app.Step(FrameTime);
        app.Step(FrameTime);
        // Only the levels have one.
        Camera* camera = Camera::Main();
        if (!camera)
            continue;
        if (auto* brain = camera->Object().Get<CameraBrain>())
            brain->SetEnabled(false);
        // The name refers into the local scene list, so a visitor must copy it to keep it.
        if (!visit({name, *camera}))
            return false;
    }
    return true;
}

} // namespace Bench
