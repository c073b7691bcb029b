/*
 * Turns a LevelLayout, which holds plain places and handles, into the live objects a match runs
 * on. BuildLevelMatch makes them in turn: the level context, the main camera, the human's two
 * avatars with their cameras, the walkable surface, the bot manager and, last, the match loop.
 * Each manager object is created inactive, has its component filled in and is then switched on.
 * The two avatar cameras stay inactive and are handed to the role manager.
 */
#include "content/levels/LevelMatch.h"

#include "content/characters/AbilityKit.h"
#include "content/characters/AvatarControls.h"
#include "content/characters/Avatars.h"
#include "content/characters/BotTemplates.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "game/ai/BotHidingSpotBaker.h"
#include "game/ai/BotManager.h"
#include "game/match/GameLevelContext.h"
#include "game/match/GameLoopManager.h"
#include "game/match/HunterRoleTrigger.h"
#include "game/match/PlayerRoleManager.h"

#include <fmt/core.h>

namespace Content {
namespace {

using namespace Vantro;

/// How far behind the hider its camera sits.
constexpr float HiderCameraDistance = 4;

// The placement becomes the child's local position and rotation, so a level position holds only
// while `parent` stands unturned at the origin.
SceneObject& AddPoint(SceneObject& parent, std::string name, const Placement& placement) {
    return parent.AddChild(std::move(name), placement.position, placement.rotation);
}

// Point i stands at `placements[i]` and carries i at the end of its name; an empty list gives no
// points.
std::vector<Handle<SceneObject>> AddPoints(SceneObject& parent, const std::string& name,
                                           const std::vector<Placement>& placements) {
    std::vector<Handle<SceneObject>> points;
    for (std::size_t i = 0; i < placements.size(); ++i)
        points.emplace_back(AddPoint(parent, fmt::format("{}{}", name, i), placements[i]));
    return points;
}

GameLevelContext& BuildContext(const LevelLayout& layout, GameSettingsPtr settings) {
    SceneObject& root = SceneObject::CreateInactive("GameLevelContext");
    GameLevelContext& context = root.Add<GameLevelContext>();
    context.GameSettings = std::move(settings);
    context.DomeSpawnPoint = AddPoint(root, "DomeSpawnPoint", layout.domeSpawn);
    context.PlayerSpawnPoint = AddPoint(root, "PlayerSpawnPoint", layout.playerSpawn);
    context.HiderSpawnPoints = AddPoints(root, "HiderSpawnPoint", layout.lobbySpawns);
    context.HunterSpawnPoints = AddPoints(root, "HunterSpawnPoint", layout.waitingSpawns);
    context.HunterLevelSpawnPoints = AddPoints(root, "HunterLevelSpawnPoint", layout.hunterEntries);
    context.GameZoneFloor = layout.gameZoneFloor;
    AI::BotHidingSpotBaker& spots = root.Add<AI::BotHidingSpotBaker>();
    spots._gameZoneFloor = layout.gameZoneFloor;
    // The forbidden poses were already worked out from the footprints while the scenery was built,
    // so the spots are taken over as they are.
    spots._bakedSpots = layout.botHidingSpots;
    context.HidingSpotBaker = spots;
    // A layout with an empty platform handle gets no trigger, and the context's HunterTrigger
    // keeps its default. The trigger goes on the platform object itself because that object
    // carries the collider.
    if (SceneObject* platform = layout.platform) {
        HunterRoleTrigger& trigger = platform->Add<HunterRoleTrigger>();
        trigger.platformText = layout.platformText;
        trigger.platformFX = layout.platformFX;
        context.HunterTrigger = trigger;
    }
    // Switched on only now, so that the context does not become active with its points, floor or
    // trigger still unset.
    root.SetActive(true);
    return context;
}

/// A virtual camera that follows `target`, inactive until its avatar is shown.
SceneObject& BuildAvatarCamera(std::string name, SceneObject& target, float distance) {
    SceneObject& object = SceneObject::CreateInactive(std::move(name));
    VirtualCamera& camera = object.Add<VirtualCamera>();
    camera.follow = target;
    camera.distance = distance;
    // Props on Layer::Level, such as the market's stalls, are not in this mask and so do not count
    // as obstacles.
    camera.obstacles = LayerMask::Of(Layer::Shell);
    return object;
}

/// The point an avatar's camera follows, which its template provides.
SceneObject& CameraTargetOf(SceneObject& avatar) {
    SceneObject* target = avatar.FindDescendant("CameraTarget");
    // An avatar without that child still gets a camera, which then follows the avatar's own
    // origin.
    return target ? *target : avatar;
}

void BuildMainCamera() {
    SceneObject& object = SceneObject::CreateInactive("Main Camera");
    object.SetTag(std::string{Camera::MainTag});
    object.Add<Camera>();
    object.Add<CameraBrain>();
    object.SetActive(true);
}

PlayerRoleManager& BuildRoles(const LevelLayout& layout) {
    SceneObject& hider = BuildHiderAvatar();
    SceneObject& hunter = BuildHunterAvatar();
    AbilityKit::AddHiderAbilities(hider, hider);
    AbilityKit::AddHunterAbilities(hunter);
    hider.SetPlacement(layout.domeSpawn);
    // `front` on an empty vector is undefined, so a layout without waiting places starts the
    // hunter at the lobby start instead.
    hunter.SetPlacement(layout.waitingSpawns.empty() ? layout.domeSpawn : layout.waitingSpawns.front());

    SceneObject& root = SceneObject::CreateInactive("PlayerRoleManager");
    PlayerRoleManager& roles = root.Add<PlayerRoleManager>();
    roles.hiderPlayer = hider;
    roles.hunterPlayer = hunter;
    SceneObject& hiderEyes = CameraTargetOf(hider);
    SceneObject& hunterEyes = CameraTargetOf(hunter);
    UseHiderControls(hider, hiderEyes);
    UseHunterControls(hunter, hunterEyes);
    SceneObject& hiderCamera = BuildAvatarCamera("HiderCamera", hiderEyes, HiderCameraDistance);
    // Distance 0 puts this camera at the hunter's eyes, while the hider's trails four metres
    // behind.
    SceneObject& hunterCamera = BuildAvatarCamera("HunterCamera", hunterEyes, 0);
    AddHiderCameraHelpers(hiderCamera, hider);
    AddHunterCameraEffects(hunterCamera, hunter);
    AddPlayerCutout();
    roles.hiderCamera = hiderCamera;
    roles.hunterCamera = hunterCamera;
    roles.hunterSpawnPoint = AddPoint(root, "HunterSpawnPoint", layout.playerSpawn);
    root.SetActive(true);
    return roles;
}

/// The walkable surface of the three places, baked from their floors, walls and toys.
void BuildNavMesh(const LevelLayout& layout) {
    SceneObject& object = SceneObject::CreateInactive("NavMesh");
    NavMesh& mesh = object.Add<NavMesh>();
    mesh.layers = LayerMask::Of(Layer::Level, Layer::Shell);
    // Three separate boxes rather than one around them all, which leaves out the space between the
    // sealed places.
    mesh.regions = {layout.lobby, layout.waitingRoom, layout.gameZone};
    object.SetActive(true);
}

void BuildBotManager() {
    SceneObject& object = SceneObject::CreateInactive("BotManager");
    BotManager& bots = object.Add<BotManager>();
    // The templates are the build functions themselves, so no bot is made here.
    bots.HiderBotTemplate = BuildHiderBot;
    bots.HunterBotTemplate = BuildHunterBot;
    object.SetActive(true);
}

} // namespace

LevelMatch BuildLevelMatch(const LevelLayout& layout, GameSettingsPtr settings) {
    LevelMatch match;
    match.context = BuildContext(layout, std::move(settings));
    BuildMainCamera();
    match.roles = BuildRoles(layout);
    BuildNavMesh(layout);
    BuildBotManager();

    // The loop comes last, so that the context, roles, walkable surface and bot templates are in
    // place when it becomes active.
    SceneObject& loop = SceneObject::CreateInactive("GameLoopManager");
    match.loop = loop.Add<GameLoopManager>();
    loop.SetActive(true);
    return match;
}

} // namespace Content
