#include "content/levels/LevelRooms.h"

#include "content/levels/PlatformBuilder.h"
#include "content/levels/PropKit.h"
#include "content/shapes/ShapeBuilder.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Localization.h"

#include <fmt/core.h>

#include <numbers>

namespace Content {

using namespace PropKit;

Quat Facing(float yaw) {
    return glm::angleAxis(glm::radians(yaw), Axis::Up);
}

void BuildLevelLighting(std::vector<Bounds> regions) {
    SceneObject& object = SceneObject::Create("Lighting");
    object.Add<Lighting>().regions = std::move(regions);
}

MeshPtr TurnedInside(MeshPtr mesh) {
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3)
        std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
    for (Vec3& normal : mesh->normals)
        normal = -normal;
    return mesh;
}

namespace {

/// The lobby's sky dome over its square room: a half ellipsoid that touches the walls, so that from inside the room
/// reads as round.
void BuildDome(SceneObject& lobby, const Bounds& inside, const LobbyLook& look) {
    // Kept under the ceiling, so that its top is not lost in it.
    constexpr float HeadRoom = 0.4F;
    constexpr float SeatInset = 0.9F;
    const Vec3 center = inside.Center();
    const Vec3 half = inside.Extents();
    const Vec3 radii{half.x, inside.Size().y - HeadRoom, half.z};
    ShapeBuilder dome{"Dome"};
    dome.Map(Mapping::Unit).Ellipsoid(radii, 20);
    const MeshPtr mesh = TurnedInside(dome.Finish());
    // Flat projections meet in seams of squeezed and torn pattern on a dome, and those shimmer as the camera moves.
    // Its own latitude and longitude, in metres, wrap the pattern round it without a break: the way round is a whole
    // number of metres, so that the pattern's ends meet.
    const float around = std::round(std::numbers::pi_v<float> * (radii.x + radii.z));
    const float meridian = std::numbers::pi_v<float> * (radii.y + (radii.x + radii.z) / 2) / 2;
    for (Vec2& uv : mesh->uvs)
        uv = {uv.x * around, uv.y * meridian};
    SceneObject& object = lobby.AddChild("Dome", {center.x, inside.min.y, center.z});
    object.Add<MeshRenderer>(mesh, look.dome);
    for (std::size_t i = 0; i < look.seats.size(); ++i) {
        const float angle = glm::radians(45.0F + 90.0F * float(i));
        const Vec3 corner{center.x + std::sin(angle) * (half.x - SeatInset), inside.min.y,
                          center.z + std::cos(angle) * (half.z - SeatInset)};
        Pillow(lobby, fmt::format("LobbyCushion{}", i), corner, {1.6F, 0.6F, 1.6F},
               Surface(Pattern::Fabric, look.seats[i], Palette::Cream));
    }
}

/// A board over the door side of the waiting room that tells the hunters why they are shut in.
void BuildWaitingSign(SceneObject& room, const Bounds& inside) {
    constexpr Vec2 BoardSize{5.2F, 1.1F};
    /// From the board's middle down from the ceiling: low enough that a hunter a few metres away sees all of it.
    constexpr float BelowCeiling = 2.0F;
    /// Canvas units to metres.
    constexpr float SignScale = 0.01F;
    const Vec3 boardCenter{inside.Center().x, inside.max.y - BelowCeiling, inside.max.z - 0.05F};
    Block(room, "SignBoard", boardCenter, {BoardSize.x, BoardSize.y, 0.1F},
          Surface(Pattern::Plain, Palette::Red, Palette::Red, Shader::SolidScenery), 0.04F);
    SceneObject& sign = room.AddChild("WaitingSign", boardCenter - Vec3{0, 0, 0.07F});
    sign.SetLocalScale(Vec3{SignScale});
    sign.Add<Canvas>().space = Canvas::Space::World;
    sign.Add<RectTransform>().sizeDelta = BoardSize / SignScale;
    SceneObject& label = sign.AddChild("Text");
    Text& text = label.Add<Text>();
    text.text = Localization::Get().Find("waiting_room");
    text.fontSize = 44;
    text.wraps = false;
    text.color = Colors::White;
    text.outlineWidth = 4;
    text.outlineColor = Color::Hex(0x7A1C1E);
    label.Add<RectTransform>().Stretch();
}

} // namespace

void BuildLobby(SceneObject& level, LevelLayout& layout, const Bounds& inside, const LobbyLook& look) {
    Room(level, "LobbyDome", inside, look.floor, look.walls);
    SceneObject& lobby = level.AddChild("LobbyDecor");
    lobby.SetLayer(Layer::Shell);
    BuildDome(lobby, inside, look);
    const Vec3 c{inside.Center().x, inside.min.y, inside.Center().z};
    // Bots gather at the west side, the human starts between them and the platform, looking at it.
    layout.domeSpawn = {c + Vec3{-1.5F, 0, 0}, Facing(90)};
    layout.lobbySpawns = {{c + Vec3{-4, 0, 3}, Facing(120)},
                          {c + Vec3{-4, 0, -3}, Facing(60)},
                          {c + Vec3{-1, 0, 3}, Facing(150)},
                          {c + Vec3{-1, 0, -3}, Facing(30)}};
    const HunterPlatform platform = BuildHunterPlatform(level, {c + Vec3{3, 0, 0}, Facing(90)});
    layout.platform = platform.trigger;
    layout.platformText = platform.label;
    layout.platformFX = platform.effects;
    layout.lobby = inside;
}

void BuildWaitingRoom(SceneObject& level, LevelLayout& layout, const Bounds& inside, const WaitingRoomLook& look) {
    Room(level, "WaitingRoom", inside, look.floor, look.walls);
    // Benches along the back wall and lockers by the door side, so the hunters' wait looks like a changing room.
    SceneObject& room = level.AddChild("WaitingDecor");
    room.SetLayer(Layer::Shell);
    const Vec3 c{inside.Center().x, inside.min.y, inside.Center().z};
    StandingBlock(room, "Bench", {c.x, c.y, inside.min.z + 0.8F}, {inside.Size().x - 2, 0.5F, 0.9F}, look.bench);
    for (std::size_t i = 0; i < look.lockers.size(); ++i)
        StandingBlock(room, fmt::format("Locker{}", i),
                      {inside.max.x - 0.6F, c.y, inside.min.z + 1.5F + 1.3F * float(i)}, {1.0F, 2.6F, 1.2F},
                      Surface(Pattern::Stripes, look.lockers[i], Palette::Cream));
    BuildWaitingSign(room, inside);
    // Each hunter starts turned to the sign's middle, so that it reads whole from either side of the room.
    const auto facingTheSign = [&](Vec3 at) {
        return Placement{at, Facing(glm::degrees(std::atan2(c.x - at.x, inside.max.z - at.z)))};
    };
    layout.waitingSpawns = {facingTheSign({inside.min.x + 2, c.y, c.z}), facingTheSign(c),
                            facingTheSign({inside.max.x - 2.5F, c.y, c.z})};
    layout.waitingRoom = inside;
}

void HangPicture(SceneObject& decor, const std::string& name, Vec3 center, Vec3 inward, Vec2 size,
                 const MaterialPtr& picture, const MaterialPtr& frame) {
    constexpr float Depth = 0.08F;
    constexpr float Rim = 0.18F;
    const Vec3 across = glm::cross(Axis::Up, inward);
    const Vec3 extent = glm::abs(across) * size.x + Axis::Up * size.y + glm::abs(inward) * Depth;
    Block(decor, name + "Frame", center + inward * (Depth / 2), extent + (glm::abs(across) + Axis::Up) * (2 * Rim),
          frame, 0.05F);
    Block(decor, name, center + inward * (Depth + 0.01F), extent - glm::abs(inward) * (Depth - 0.02F), picture, 0.02F);
}

void BuildSkirting(SceneObject& decor, const Bounds& inside, const MaterialPtr& material, float height) {
    constexpr float Depth = 0.08F;
    constexpr float Bevel = 0.03F;
    const Vec3 size = inside.Size();
    const Vec3 middle = inside.Center();
    const float y = inside.min.y + height / 2;
    Block(decor, "SkirtNorth", {middle.x, y, inside.max.z - Depth / 2}, {size.x, height, Depth}, material, Bevel);
    Block(decor, "SkirtSouth", {middle.x, y, inside.min.z + Depth / 2}, {size.x, height, Depth}, material, Bevel);
    Block(decor, "SkirtWest", {inside.min.x + Depth / 2, y, middle.z}, {Depth, height, size.z}, material, Bevel);
    Block(decor, "SkirtEast", {inside.max.x - Depth / 2, y, middle.z}, {Depth, height, size.z}, material, Bevel);
}

} // namespace Content
