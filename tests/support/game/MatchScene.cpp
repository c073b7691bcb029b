/*
 * Builds a small level for match tests and loads it as a scene. LoadMatchScene wraps the settings
 * and the layout function in a scene builder, and the layout runs only when that builder does, so
 * its objects are made during the load. The finished match goes into a shared record that the
 * caller keeps.
 */
#include "support/game/MatchScene.h"

#include "content/PersistentRoot.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/match/GameLevelContext.h"
#include "game/match/GameLoopManager.h"

namespace Testing {

Vantro::GameSettings QuickSettings() {
    Vantro::GameSettings settings;
    settings.LobbyTime = 3;
    settings.HidingTime = 4;
    settings.HunterDomeWaitTime = 2;
    settings.SearchTimeWhenPlayerIsHunter = 6;
    settings.SearchTimeWhenPlayerIsHider = 5;
    settings.PostGameRestartDelay = 2;
    // The human alone: the tests that want bots ask for them.
    settings.TotalPlayers = 1;
    return settings;
}

Content::LevelLayout BareLayout() {
    Content::LevelLayout layout;
    layout.domeSpawn = {{0, 0, -20}, {}};
    layout.lobbySpawns = {{{2, 0, -20}, {}}, {{-2, 0, -20}, {}}};
    layout.waitingSpawns = {{{20, 0, 0}, {}}, {{22, 0, 0}, {}}};
    layout.playerSpawn = {{0, 0, 5}, {}};
    layout.hunterEntries = {{{10, 0, 10}, {}}};
    // The avatars walk and fall: they need something to stand on.
    SceneObject& floor = SceneObject::Create("Floor");
    floor.SetLayer(Layer::Level);
    // The box is 1 high, so its top lies at -0.5 + 0.5 = 0, the height of the spawn points.
    floor.SetPosition({0, -0.5F, 0});
    layout.gameZoneFloor = floor.Add<BoxCollider>(Vec3{80, 1, 80});
    SceneObject& platform = SceneObject::Create("HunterPlatform");
    platform.SetPosition({0, 0, -25});
    platform.SetLayer(Layer::IgnoreRaycast);
    // The centre is raised by half the height, so the box spans y = 0 to 2.4 above the platform's
    // origin.
    platform.Add<BoxCollider>(Vec3{3, 2.4F, 3}, Vec3{0, 1.2F, 0}).isTrigger = true;
    layout.platformText = platform.AddChild("Label");
    layout.platformFX = platform.AddChild("Glow");
    layout.platform = platform;
    return layout;
}

std::shared_ptr<Content::LevelMatch> LoadMatchScene(TestApp& app, Vantro::GameSettings settings, LayoutBuilder layout) {
    auto match = std::make_shared<Content::LevelMatch>();
    auto shared = std::make_shared<const Vantro::GameSettings>(std::move(settings));
    Scene& scene = Scene::Get();
    // The builder shares ownership of the record and the settings, so it can run again after this
    // function has returned; a later load overwrites the same record.
    scene.SetSceneList({{"TestLevel", [match, shared, layout = std::move(layout)] {
                             Content::BuildPersistentRoot();
                             Content::BuildSceneData();
                             *match = Content::BuildLevelMatch(layout(), shared);
                         }}});
    scene.Load(0);
    app.Step();
    return match;
}

} // namespace Testing
