#pragma once

#include "content/levels/LevelLayout.h"
#include "engine/render/Material.h"

#include <array>

namespace Content {

/// A rotation of `yaw` degrees about the vertical: 0 looks along +Z, 90 along +X.
Quat Facing(float yaw);

/// The scene's sun, with shadows and occlusion in each of `regions`.
void BuildLevelLighting(std::vector<Bounds> regions);

/// How a level dresses its lobby dome.
struct LobbyLook {
    MaterialPtr floor;
    MaterialPtr walls;
    /// The inside of the dome.
    MaterialPtr dome;
    /// The four soft seats where the dome meets the floor.
    std::array<Color, 4> seats;
};

/// The lobby inside `inside`: a sealed room under a sky dome, its spawn points, and the labelled hunter platform
/// toward its east side, with the human's start west of it.
void BuildLobby(SceneObject& level, LevelLayout& layout, const Bounds& inside, const LobbyLook& look);

/// How a level dresses the hunters' waiting room.
struct WaitingRoomLook {
    MaterialPtr floor;
    MaterialPtr walls;
    MaterialPtr bench;
    /// The four lockers' doors, striped with cream.
    std::array<Color, 4> lockers;
};

/// The hunters' waiting room inside `inside`: a sealed room with a bench along its south wall, lockers by its east
/// wall, a sign over its north wall that says what it is, and the hunters' places across its middle.
void BuildWaitingRoom(SceneObject& level, LevelLayout& layout, const Bounds& inside, const WaitingRoomLook& look);

/// A framed picture on a wall: `inward` is the way the wall faces, `center` where the middle of the picture is.
void HangPicture(SceneObject& decor, const std::string& name, Vec3 center, Vec3 inward, Vec2 size,
                 const MaterialPtr& picture, const MaterialPtr& frame);

/// A skirting board of `height` along the foot of each wall of `inside`.
void BuildSkirting(SceneObject& decor, const Bounds& inside, const MaterialPtr& material, float height);

/// `mesh` seen from inside: the same surface with its faces turned in.
MeshPtr TurnedInside(MeshPtr mesh);

} // namespace Content
