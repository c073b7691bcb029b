#include "content/levels/Playroom.h"

#include "content/levels/HidingSpots.h"
#include "content/levels/LevelMatch.h"
#include "content/levels/PlatformBuilder.h"
#include "content/levels/PropKit.h"
#include "content/screens/LevelScreens.h"
#include "content/shapes/ShapeBuilder.h"
#include "content/texts/TextTables.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"

namespace Content {
namespace {

using namespace PropKit;
namespace P = PropKit::Palette;

/// The three sealed places, as the space inside their walls.
const Bounds GameZone{{-15, 0, -10}, {15, 9, 18}};
const Bounds Lobby{{-14, 0, -24}, {-2, 6, -14}};
const Bounds WaitingRoom{{3, 0, -24}, {13, 5, -16}};

Quat Facing(float yaw) {
    return glm::angleAxis(glm::radians(yaw), Axis::Up);
}

void BuildLight() {
    SceneObject& object = SceneObject::Create("Lighting");
    Lighting& lighting = object.Add<Lighting>();
    lighting.regions = {GameZone, Lobby, WaitingRoom};
}

/// Puts props in the zone and notes where they stand, for the hiding spots beside them.
class ToyBox {
public:
    explicit ToyBox(SceneObject& zone) : _zone(zone) {}

    SceneObject& Block(std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material, float yaw = 0) {
        _footprints.push_back({foot, size, yaw});
        return StandingBlock(_zone, std::move(name), foot, size, material, yaw);
    }
    SceneObject& Drum(std::string name, Vec3 foot, float radius, float height, const MaterialPtr& material) {
        _footprints.push_back({foot, {2 * radius, height, 2 * radius}});
        return Cylinder(_zone, std::move(name), foot, radius, height, material);
    }
    SceneObject& Ball(std::string name, Vec3 foot, float radius, const MaterialPtr& material) {
        _footprints.push_back({foot, Vec3{2 * radius}});
        return PropKit::Ball(_zone, std::move(name), foot, radius, material);
    }
    SceneObject& Cushion(std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material) {
        _footprints.push_back({foot, size});
        return Pillow(_zone, std::move(name), foot, size, material);
    }
    SceneObject& Zone() const { return _zone; }
    std::span<const Footprint> Footprints() const { return _footprints; }

private:
    SceneObject& _zone;
    std::vector<Footprint> _footprints;
};

/// Giant toy blocks in bold colours, a stack to climb, and a staircase of blocks up the east wall.
void BuildBlocks(ToyBox& toys) {
    toys.Block("RedBlock", {-9, 0, 4}, Vec3{3}, Surface(Pattern::Dots, P::Red, P::Cream), 10);
    toys.Block("YellowBlock", {-5, 0, 7.5F}, Vec3{2.5F}, Surface(Pattern::Stripes, P::Yellow, P::Orange), 25);
    toys.Block("BlueBlock", {8, 0, 10}, Vec3{3}, Surface(Pattern::Tiles, P::Blue, P::Sky));
    toys.Block("GreenBlock", {9, 0, 0}, Vec3{2.5F}, Surface(Pattern::Tiles, P::Green, P::Mint));
    toys.Block("PurpleBlock", {9, 2.5F, 0}, Vec3{2}, Surface(Pattern::Dots, P::Purple, P::Pink), -15);
    for (int step = 0; step < 3; ++step) {
        const float height = float(step + 1);
        toys.Block(fmt::format("Step{}", step), {13.5F, 0, -6.0F + 2 * float(step)}, {2, height, 2},
                   Surface(Pattern::Planks, P::Wood, P::Orange));
    }
    // A pyramid of small alphabet blocks.
    const std::array<Color, 4> faces{P::Teal, P::Orange, P::Pink, P::Yellow};
    for (int i = 0; i < 3; ++i)
        toys.Block(fmt::format("LetterBlock{}", i), {-1.3F + 1.3F * float(i), 0, 14.5F}, Vec3{1.2F},
                   Surface(Pattern::Dots, faces[std::size_t(i)], P::Cream), 4.0F * float(i) - 4);
    toys.Block("LetterBlockTop", {-0.65F, 1.2F, 14.5F}, Vec3{1.2F}, Surface(Pattern::Stripes, faces[3], P::Cream), 12);
}

/// A stack of books, a striped rug, a toy train, a drum, a ball, a ring tower and cushions.
void BuildToys(ToyBox& toys) {
    const std::array<Color, 3> covers{P::Teal, P::Red, P::Yellow};
    for (int i = 0; i < 3; ++i) {
        const Vec3 foot{-11, 0.7F * float(i), 13};
        const Vec3 size{3.2F - 0.3F * float(i), 0.7F, 2.2F};
        const MaterialPtr cover = Surface(Pattern::Plain, covers[std::size_t(i)], covers[std::size_t(i)]);
        toys.Block(fmt::format("Book{}", i), foot, size, cover, 8.0F * float(i));
    }
    StandingBlock(toys.Zone(), "Rug", {1, 0, 3}, {8, 0.04F, 6},
                  Surface(Pattern::Stripes, P::Sky, P::Pink, Shader::SolidScenery));

    // The train: an engine with a cab, a chimney and wheels, and two cars.
    toys.Block("TrainEngine", {-2, 0, -5}, {1.6F, 1.6F, 2.6F}, Surface(Pattern::Plain, P::Red, P::Red));
    toys.Block("TrainCab", {-2, 1.6F, -5.6F}, {1.6F, 1, 1.2F}, Surface(Pattern::Plain, P::Yellow, P::Yellow));
    toys.Drum("TrainChimney", {-2, 1.6F, -4.4F}, 0.28F, 0.8F, Surface(Pattern::Plain, P::Blue, P::Blue));
    toys.Block("TrainCar1", {-2, 0, -8}, {1.6F, 1.2F, 2.4F}, Surface(Pattern::Stripes, P::Blue, P::Sky));
    toys.Block("TrainCar2", {2, 0, -7}, {1.6F, 1.2F, 2.4F}, Surface(Pattern::Stripes, P::Green, P::Mint), 70);
    const MaterialPtr wheel = Surface(Pattern::Plain, P::Purple, P::Purple);
    for (const float z : {-5.9F, -4.1F})
        for (const float side : {-1.0F, 1.0F}) {
            SceneObject& w = Cylinder(toys.Zone(), "Wheel", {-2 + side * 0.85F, 0.05F, z}, 0.4F, 0.12F, wheel);
            w.SetLocalRotation(AngleAxis(90, Axis::Forward));
            w.SetLocalPosition({-2 + side * 0.85F, 0.4F, z});
        }

    toys.Drum("ToyDrum", {-9.5F, 0, -5}, 1.1F, 1.3F, Surface(Pattern::Stripes, P::Red, P::Cream));
    toys.Ball("BigBall", {5.5F, 0, -5.5F}, 1.1F, Surface(Pattern::Dots, P::Yellow, P::Teal));
    // A stacking-ring tower.
    const std::array<Color, 4> rings{P::Red, P::Orange, P::Green, P::Blue};
    for (int i = 0; i < 4; ++i)
        toys.Drum(fmt::format("Ring{}", i), {-12.5F, 0.45F * float(i), 0}, 1.0F - 0.17F * float(i), 0.45F,
                  Surface(Pattern::Plain, rings[std::size_t(i)], rings[std::size_t(i)]));
    toys.Drum("RingPole", {-12.5F, 1.8F, 0}, 0.15F, 0.9F, Surface(Pattern::Plain, P::Wood, P::Wood));

    toys.Cushion("CushionPink", {4, 0, 14}, {2.2F, 0.8F, 2.2F}, Surface(Pattern::Fabric, P::Pink, P::Cream));
    toys.Cushion("CushionTeal", {6.6F, 0, 15.2F}, {2.2F, 0.8F, 2.2F}, Surface(Pattern::Fabric, P::Teal, P::Cream));
    toys.Cushion("CushionYellow", {12.5F, 0, 15.5F}, {2.4F, 0.9F, 2.4F}, Surface(Pattern::Fabric, P::Yellow, P::Cream));
}

/// A low table to climb on and hide under, and a brick fort with two towers.
void BuildFurniture(ToyBox& toys) {
    const MaterialPtr wood = Surface(Pattern::Planks, P::Wood, P::Orange);
    toys.Block("TableTop", {3, 1.4F, 9}, {4.5F, 0.25F, 2.6F}, wood);
    for (const float x : {-1.0F, 1.0F})
        for (const float z : {-1.0F, 1.0F})
            toys.Block("TableLeg", {3 + x * 1.95F, 0, 9 + z * 1.05F}, {0.3F, 1.4F, 0.3F}, wood);

    const MaterialPtr brick = Surface(Pattern::Brick, P::Orange, P::Cream);
    toys.Block("FortWall", {10.5F, 0, -8.6F}, {5, 2, 0.6F}, brick);
    toys.Block("FortSide", {7.9F, 0, -6.5F}, {0.6F, 2, 3.6F}, brick);
    toys.Drum("FortTowerA", {8, 0, -8.5F}, 0.7F, 3, Surface(Pattern::Brick, P::Red, P::Cream));
    toys.Drum("FortTowerB", {13, 0, -8.5F}, 0.7F, 3, Surface(Pattern::Brick, P::Red, P::Cream));

    // A bookshelf against the west wall, full of tall books.
    const MaterialPtr shelf = Surface(Pattern::Planks, P::Cream, P::Wood);
    toys.Block("Shelf", {-14.4F, 0, 8.5F}, {1.1F, 3.2F, 5}, shelf);
    const std::array<Color, 6> spines{P::Red, P::Blue, P::Yellow, P::Green, P::Purple, P::Orange};
    for (int i = 0; i < 6; ++i)
        toys.Block(fmt::format("TallBook{}", i), {-13.55F, 0, 6.6F + 0.75F * float(i)},
                   {0.6F, 1.7F + 0.25F * float(i % 3), 0.6F},
                   Surface(Pattern::Plain, spines[std::size_t(i)], P::Cream));
}

/// A picture frame on a wall: `inward` is the way the wall faces, `center` where the middle of the picture is.
void Frame(SceneObject& decor, std::string name, Vec3 center, Vec3 inward, Vec2 size, const MaterialPtr& picture,
           const MaterialPtr& frame) {
    constexpr float Depth = 0.08F;
    constexpr float Rim = 0.18F;
    const Vec3 across = glm::cross(Axis::Up, inward);
    const Vec3 extent = glm::abs(across) * size.x + Axis::Up * size.y + glm::abs(inward) * Depth;
    Block(decor, name + "Frame", center + inward * (Depth / 2), extent + (glm::abs(across) + Axis::Up) * (2 * Rim),
          frame, 0.05F);
    Block(decor, name, center + inward * (Depth + 0.01F), extent - glm::abs(inward) * (Depth - 0.02F), picture, 0.02F);
}

/// What makes the walls a room: a skirting board, two big windows onto the sky, bold pictures and a lamp.
void BuildWallDecor(SceneObject& level) {
    SceneObject& decor = level.AddChild("WallDecor");
    decor.SetLayer(Layer::Shell);
    const Vec3 size = GameZone.Size();
    const Vec3 middle = GameZone.Center();
    const MaterialPtr skirting = Surface(Pattern::Planks, P::Cream, P::Wood, Shader::SolidScenery);
    constexpr float SkirtHeight = 0.3F;
    constexpr float SkirtDepth = 0.08F;
    Block(decor, "SkirtNorth", {middle.x, SkirtHeight / 2, GameZone.max.z - SkirtDepth / 2},
          {size.x, SkirtHeight, SkirtDepth}, skirting, 0.03F);
    Block(decor, "SkirtSouth", {middle.x, SkirtHeight / 2, GameZone.min.z + SkirtDepth / 2},
          {size.x, SkirtHeight, SkirtDepth}, skirting, 0.03F);
    Block(decor, "SkirtWest", {GameZone.min.x + SkirtDepth / 2, SkirtHeight / 2, middle.z},
          {SkirtDepth, SkirtHeight, size.z}, skirting, 0.03F);
    Block(decor, "SkirtEast", {GameZone.max.x - SkirtDepth / 2, SkirtHeight / 2, middle.z},
          {SkirtDepth, SkirtHeight, size.z}, skirting, 0.03F);

    const MaterialPtr sky = MakeMaterial({.shader = Shader::Unlit, .color = Color::Hex(0xBFE6FF)});
    const MaterialPtr white = Surface(Pattern::Plain, P::Cream, P::Cream, Shader::SolidScenery);
    for (const float x : {-6.0F, 6.0F}) {
        const Vec3 pane{x, 5, GameZone.max.z};
        Frame(decor, fmt::format("Window{}", x), pane, -Axis::Forward, {5, 3.4F}, sky, white);
        Block(decor, "WindowBarV", pane + Vec3{0, 0, -0.12F}, {0.16F, 3.4F, 0.06F}, white, 0.02F);
        Block(decor, "WindowBarH", pane + Vec3{0, 0, -0.12F}, {5, 0.16F, 0.06F}, white, 0.02F);
    }
    const MaterialPtr gilt = Surface(Pattern::Plain, P::Yellow, P::Yellow, Shader::SolidScenery);
    Frame(decor, "PictureWest", {GameZone.min.x, 4.6F, 0.5F}, Axis::Right, {4, 2.6F},
          Surface(Pattern::Dots, P::Purple, P::Yellow, Shader::SolidScenery), gilt);
    Frame(decor, "PictureEast", {GameZone.max.x, 5, 8}, -Axis::Right, {3.4F, 3.4F},
          Surface(Pattern::Stripes, P::Teal, P::Orange, Shader::SolidScenery), gilt);
    Frame(decor, "PictureSouth", {-4, 4.4F, GameZone.min.z}, Axis::Forward, {5, 2.4F},
          Surface(Pattern::Tiles, P::Pink, P::Red, Shader::SolidScenery), white);

    // A round lamp hanging from the middle of the ceiling.
    Cylinder(decor, "LampCord", {middle.x, GameZone.max.y - 1.4F, middle.z}, 0.04F, 1.4F,
             Surface(Pattern::Plain, P::Cream, P::Cream, Shader::SolidScenery));
    SceneObject& shade = decor.AddChild("LampShade", {middle.x, GameZone.max.y - 1.5F, middle.z});
    ShapeBuilder lamp{"Lamp"};
    lamp.Map(Mapping::Metres).Ellipsoid({1.1F, 0.55F, 1.1F}, 14);
    shade.Add<MeshRenderer>(lamp.Finish(), MakeMaterial({.shader = Shader::Unlit, .color = Color::Hex(0xFFE9A8)}));
}

void BuildGameZone(SceneObject& level, LevelLayout& layout) {
    SceneObject& floor =
        Room(level, "GameZone", GameZone, Surface(Pattern::Planks, P::Wood, P::Cream, Shader::SolidScenery),
             Surface(Pattern::Stripes, P::Mint, P::Sky, Shader::SolidScenery));
    layout.gameZoneFloor = floor.Get<Collider>();
    SceneObject& zone = level.AddChild("Toys");
    zone.SetLayer(Layer::Level);
    ToyBox toys{zone};
    BuildBlocks(toys);
    BuildToys(toys);
    BuildFurniture(toys);
    BuildWallDecor(level);
    layout.hidingSpots = FindHidingSpots(toys.Footprints(), GameZone);
    layout.botHidingSpots = BakeHidingSpots(layout.hidingSpots, toys.Footprints(), GameZone);

    layout.playerSpawn = {{0, 0, 12}, Facing(180)};
    layout.hunterEntries = {{{-12, 0, -8}, Facing(0)}, {{12, 0, -3}, Facing(0)}, {{0, 0, -9}, Facing(0)}};
    layout.gameZone = GameZone;
}

/// A mesh seen from inside: the same surface with its faces turned in.
MeshPtr TurnedInside(MeshPtr mesh) {
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3)
        std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
    for (Vec3& normal : mesh->normals)
        normal = -normal;
    return mesh;
}

/// The lobby's sky dome over its square room: a half ellipsoid that touches the walls, so that from inside the
/// room reads as round.
void BuildDome(SceneObject& lobby) {
    constexpr float DomeHeight = 5.6F;
    const Vec3 center = Lobby.Center();
    const Vec3 half = Lobby.Extents();
    ShapeBuilder dome{"Dome"};
    dome.Map(Mapping::Metres).Ellipsoid({half.x, DomeHeight, half.z}, 20);
    SceneObject& object = lobby.AddChild("Dome", {center.x, Lobby.min.y, center.z});
    object.Add<MeshRenderer>(TurnedInside(dome.Finish()),
                             Surface(Pattern::Dots, P::Sky, P::Cream, Shader::SolidScenery));
    // Soft ribs of colour where the dome meets the floor.
    const std::array<Color, 4> ribs{P::Yellow, P::Pink, P::Mint, P::Orange};
    for (std::size_t i = 0; i < ribs.size(); ++i) {
        const float angle = glm::radians(45.0F + 90.0F * float(i));
        const Vec3 corner{center.x + std::sin(angle) * (half.x - 0.9F), 0,
                          center.z + std::cos(angle) * (half.z - 0.9F)};
        Pillow(lobby, fmt::format("LobbyCushion{}", i), corner, {1.6F, 0.6F, 1.6F},
               Surface(Pattern::Fabric, ribs[i], P::Cream));
    }
}

void BuildLobby(SceneObject& level, LevelLayout& layout) {
    Room(level, "LobbyDome", Lobby, Surface(Pattern::Tiles, P::Cream, P::Sky, Shader::SolidScenery),
         Surface(Pattern::Dots, P::Sky, P::Cream, Shader::SolidScenery));
    SceneObject& lobby = level.AddChild("LobbyDecor");
    lobby.SetLayer(Layer::Shell);
    BuildDome(lobby);
    layout.domeSpawn = {{-9.5F, 0, -19}, Facing(90)};
    layout.lobbySpawns = {{{-12, 0, -16}, Facing(120)},
                          {{-12, 0, -22}, Facing(60)},
                          {{-9, 0, -16}, Facing(150)},
                          {{-9, 0, -22}, Facing(30)}};
    const HunterPlatform platform = BuildHunterPlatform(level, {{-5, 0, -19}, Facing(90)});
    layout.platform = platform.trigger;
    layout.platformText = platform.label;
    layout.platformFX = platform.effects;
    layout.lobby = Lobby;
}

void BuildWaitingRoom(SceneObject& level, LevelLayout& layout) {
    Room(level, "WaitingRoom", WaitingRoom, Surface(Pattern::Tiles, P::Purple, P::Pink, Shader::SolidScenery),
         Surface(Pattern::Stripes, P::Purple, P::Blue, Shader::SolidScenery));
    // Benches along the back wall and lockers by the door side, so the hunters' wait looks like a changing room.
    SceneObject& room = level.AddChild("WaitingDecor");
    room.SetLayer(Layer::Shell);
    const MaterialPtr bench = Surface(Pattern::Planks, P::Wood, P::Orange);
    StandingBlock(room, "Bench", {8, 0, -23.2F}, {8, 0.5F, 0.9F}, bench);
    const std::array<Color, 4> doors{P::Red, P::Blue, P::Yellow, P::Green};
    for (std::size_t i = 0; i < doors.size(); ++i)
        StandingBlock(room, fmt::format("Locker{}", i), {12.4F, 0, -22.5F + 1.3F * float(i)}, {1.0F, 2.6F, 1.2F},
                      Surface(Pattern::Stripes, doors[i], P::Cream), 0);
    layout.waitingSpawns = {{{5, 0, -20}, Facing(0)}, {{8, 0, -20}, Facing(0)}, {{10.5F, 0, -20}, Facing(0)}};
    layout.waitingRoom = WaitingRoom;
}

} // namespace

LevelLayout BuildPlayroomScenery() {
    LevelLayout layout;
    BuildLight();
    SceneObject& level = SceneObject::Create("Playroom");
    BuildGameZone(level, layout);
    BuildLobby(level, layout);
    BuildWaitingRoom(level, layout);
    layout.postcardView = {{-13, 7, -8}, glm::quatLookAtLH(glm::normalize(Vec3{11, -6, 16}), Axis::Up)};
    return layout;
}

std::array<Bounds, 3> PlayroomPlaces() {
    return {Lobby, WaitingRoom, GameZone};
}

Vantro::GameSettingsPtr PlayroomSettings() {
    static const auto settings = std::make_shared<const Vantro::GameSettings>();
    return settings;
}

void BuildPlayroom() {
    // The platform's sign reads from them.
    AddTextTables();
    BuildLevelMatch(BuildPlayroomScenery(), PlayroomSettings());
    BuildLevelUI();
}

} // namespace Content
