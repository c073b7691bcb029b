#include "content/levels/Gallery.h"

#include "content/levels/Artworks.h"
#include "content/levels/HidingSpots.h"
#include "content/levels/LevelMatch.h"
#include "content/levels/LevelRooms.h"
#include "content/levels/PropKit.h"
#include "content/levels/PropSet.h"
#include "content/screens/LevelScreens.h"
#include "content/shapes/ShapeBuilder.h"
#include "content/texts/TextTables.h"
#include "engine/render/Renderer.h"

#include <fmt/core.h>

namespace Content {
namespace {

using namespace PropKit;
namespace P = PropKit::Palette;

/// The three sealed places, as the space inside their walls.
const Bounds GameZone{{-17, 0, -10}, {17, 10, 16}};
const Bounds Lobby{{-14, 0, -24}, {-2, 6, -14}};
const Bounds WaitingRoom{{3, 0, -24}, {13, 5, -16}};

/// The gallery's own colours beside the kit's: a deep ink, a plaster white and a pale stone floor.
constexpr Color Ink = Color::Hex(0x2F3A6B);
constexpr Color Plaster = Color::Hex(0xF7F4EE);
constexpr Color Stone = Color::Hex(0xDCD6CC);
constexpr Color Coral = Color::Hex(0xFF7A5C);
constexpr Color Lavender = Color::Hex(0xC9C0F2);

constexpr float PartitionHeight = 3.6F;
constexpr float PartitionDepth = 0.4F;

/// A free-standing coloured wall with a canvas on each face. `yaw` 0 runs it along X.
void Partition(PropSet& art, SceneObject& hung, const std::string& name, Vec3 foot, float length, float yaw, Color wall,
               int seed) {
    art.Block(name, foot, {length, PartitionHeight, PartitionDepth}, Surface(Pattern::Plain, wall, wall), yaw);
    const Quat turn = Facing(yaw);
    const Vec2 canvas{std::min(length - 1.2F, 3.2F), 1.9F};
    for (const float side : {1.0F, -1.0F}) {
        const Vec3 inward = turn * (Axis::Forward * side);
        const Vec3 face = foot + Vec3{0, 2.1F, 0} + inward * (PartitionDepth / 2);
        AbstractCanvas(hung, fmt::format("{}Canvas{}", name, side > 0 ? "N" : "S"), face, inward, canvas,
                       seed + (side > 0 ? 0 : 7));
    }
}

/// Three coloured walls that cut the hall into bays, a big canvas leaning on easel feet, and a pair of tall screens.
void BuildWalls(PropSet& art, SceneObject& hung) {
    Partition(art, hung, "RedWall", {-8, 0, 3.5F}, 6.5F, 0, P::Red, 1);
    Partition(art, hung, "YellowWall", {9, 0, 6}, 6, 90, P::Yellow, 2);
    Partition(art, hung, "BlueWall", {1, 0, -2.5F}, 5.5F, 0, P::Blue, 3);
    Partition(art, hung, "InkWall", {3, 0, 11}, 4.5F, -30, Ink, 4);
    // Tall canvases standing on the floor, as the hall's newest pieces waiting to be hung.
    const std::array<std::tuple<Vec3, float, Pattern, Color, Color>, 3> standing{{
        {{-13.5F, 0, 10}, 70, Pattern::Rings, P::Orange, P::Cream},
        {{13, 0, -6}, -20, Pattern::Zigzag, P::Teal, P::Yellow},
        {{-3, 0, 13.5F}, 5, Pattern::Waves, P::Purple, P::Pink},
    }};
    for (std::size_t i = 0; i < standing.size(); ++i) {
        const auto& [foot, yaw, pattern, base, accent] = standing[i];
        art.Block(fmt::format("StandingCanvas{}", i), foot, {2.6F, 2.8F, 0.2F}, Surface(pattern, base, accent), yaw);
    }
}

/// White plinths with a sculpture on each, and a stepped display up the west wall that a body can climb.
void BuildPlinths(PropSet& art) {
    const MaterialPtr plinth = Surface(Pattern::Plain, Plaster, Plaster);
    const std::array<std::tuple<Vec3, float, Vec3>, 6> plinths{{
        {{-12, 0, -5}, 1.1F, {1.2F, 1.1F, 1.2F}},
        {{-4, 0, -7}, 0.9F, {1.4F, 0.9F, 1.4F}},
        {{6, 0, -7.5F}, 1.2F, {1.1F, 1.2F, 1.1F}},
        {{-2.5F, 0, 6.5F}, 1.0F, {1.3F, 1.0F, 1.3F}},
        {{13, 0, 12}, 1.1F, {1.2F, 1.1F, 1.2F}},
        {{-9, 0, 12.5F}, 0.8F, {1.6F, 0.8F, 1.2F}},
    }};
    for (std::size_t i = 0; i < plinths.size(); ++i) {
        const auto& [foot, height, size] = plinths[i];
        art.Block(fmt::format("Plinth{}", i), foot, size, plinth);
        Sculpture(art, fmt::format("Sculpture{}", i), foot + Vec3{0, height, 0}, SmallSculpture(int(i)));
    }
    // Steps of plinths up to a high ledge on the west wall, with a piece at the top.
    for (int step = 0; step < 3; ++step)
        art.Block(fmt::format("DisplayStep{}", step), {-15.6F, 0, -1.0F - 1.6F * float(step)},
                  {2.4F, float(step + 1), 1.6F}, Surface(Pattern::Tiles, Plaster, Stone));
    Sculpture(art, "LedgePiece", {-15.6F, 3, -4.2F}, SmallSculpture(6));
}

/// Two big pieces that stand on the floor, tall enough to hide behind, and benches to sit and look from.
void BuildFloorPieces(PropSet& art) {
    Sculpture(art, "Totem", {8, 0, 1}, Totem());
    Sculpture(art, "Bloom", {-5, 0, 0}, Bloom());
    const MaterialPtr leather = Surface(Pattern::Fabric, Ink, Color::Hex(0x46558C));
    const std::array<std::pair<Vec3, float>, 4> benches{
        {{{-8, 0, 7.5F}, 0}, {{2.5F, 0, 2}, 0}, {{12.5F, 0, 1}, 90}, {{-10.5F, 0, -1}, 0}}};
    for (std::size_t i = 0; i < benches.size(); ++i) {
        const auto& [foot, yaw] = benches[i];
        art.Block(fmt::format("Bench{}", i), foot, {2.4F, 0.45F, 0.6F}, leather, yaw);
    }
}

/// Big colour fields and canvases on the outer walls, a dado of plaster, and skylights.
void BuildWallDecor(SceneObject& level) {
    SceneObject& decor = level.AddChild("WallDecor");
    decor.SetLayer(Layer::Shell);
    BuildSkirting(decor, GameZone, Surface(Pattern::Plain, Ink, Ink, Shader::SolidScenery), 0.25F);
    const MaterialPtr gilt = Surface(Pattern::Plain, P::Yellow, P::Orange, Shader::SolidScenery);
    const MaterialPtr white = Surface(Pattern::Plain, Plaster, Plaster, Shader::SolidScenery);
    const Vec3 c = GameZone.Center();
    HangPicture(decor, "NorthPieceA", {-8, 4.2F, GameZone.max.z}, -Axis::Forward, {6, 3.4F},
                Surface(Pattern::Rings, P::Teal, P::Yellow, Shader::SolidScenery), white);
    HangPicture(decor, "NorthPieceB", {7, 4.6F, GameZone.max.z}, -Axis::Forward, {4.4F, 4.4F},
                Surface(Pattern::Zigzag, Coral, P::Cream, Shader::SolidScenery), gilt);
    HangPicture(decor, "WestPiece", {GameZone.min.x, 5.6F, 8}, Axis::Right, {5, 3},
                Surface(Pattern::Waves, P::Blue, P::Sky, Shader::SolidScenery), gilt);
    HangPicture(decor, "EastPiece", {GameZone.max.x, 4.5F, 4}, -Axis::Right, {4, 3},
                Surface(Pattern::Stripes, P::Pink, P::Purple, Shader::SolidScenery), white);
    HangPicture(decor, "SouthPiece", {6, 4.4F, GameZone.min.z}, Axis::Forward, {6, 3},
                Surface(Pattern::Dots, P::Green, P::Yellow, Shader::SolidScenery), white);
    AbstractCanvas(decor, "EastBig", {GameZone.max.x, 4.5F, -4}, -Axis::Right, {4, 3}, 11);
    AbstractCanvas(decor, "SouthBig", {-7, 4.2F, GameZone.min.z}, Axis::Forward, {5, 3}, 12);
    // Skylights: glowing panes let into the ceiling.
    const MaterialPtr sky = MakeMaterial({.shader = Shader::Unlit, .color = Color::Hex(0xE4F4FF)});
    for (const float x : {-10.0F, 0.0F, 10.0F})
        Block(decor, "Skylight", {x, GameZone.max.y - 0.03F, c.z}, {5, 0.06F, 8}, sky, 0.02F);
}

void BuildGameZone(SceneObject& level, LevelLayout& layout) {
    SceneObject& floor =
        Room(level, "GameZone", GameZone, Surface(Pattern::Tiles, Stone, Plaster, Shader::SolidScenery),
             Surface(Pattern::Plain, Lavender, Lavender, Shader::SolidScenery));
    layout.gameZoneFloor = floor.Get<Collider>();
    SceneObject& zone = level.AddChild("Exhibits");
    zone.SetLayer(Layer::Level);
    PropSet art{zone};
    BuildWalls(art, zone);
    BuildPlinths(art);
    BuildFloorPieces(art);
    BuildWallDecor(level);
    layout.hidingSpots = FindHidingSpots(art.Footprints(), GameZone);
    layout.botHidingSpots = BakeHidingSpots(layout.hidingSpots, art.Footprints(), GameZone);

    layout.playerSpawn = {{0, 0, 14}, Facing(180)};
    layout.hunterEntries = {{{-14, 0, -8}, Facing(0)}, {{14, 0, -8.5F}, Facing(0)}, {{1, 0, -8.5F}, Facing(0)}};
    layout.gameZone = GameZone;
}

void BuildLobbyAndWaitingRoom(SceneObject& level, LevelLayout& layout) {
    BuildLobby(level, layout, Lobby,
               {.floor = Surface(Pattern::Tiles, Plaster, Stone, Shader::SolidScenery),
                .walls = Surface(Pattern::Waves, P::Sky, Plaster, Shader::SolidScenery),
                .dome = Surface(Pattern::Rings, P::Sky, Plaster, Shader::SolidScenery),
                .seats = {Coral, P::Teal, P::Yellow, P::Blue}});
    BuildWaitingRoom(level, layout, WaitingRoom,
                     {.floor = Surface(Pattern::Tiles, Ink, P::Blue, Shader::SolidScenery),
                      .walls = Surface(Pattern::Zigzag, Ink, P::Teal, Shader::SolidScenery),
                      .bench = Surface(Pattern::Fabric, Ink, Color::Hex(0x46558C)),
                      .lockers = {Coral, P::Yellow, P::Teal, P::Pink}});
}

} // namespace

LevelLayout BuildGalleryScenery() {
    LevelLayout layout;
    BuildLevelLighting({GameZone, Lobby, WaitingRoom});
    SceneObject& level = SceneObject::Create("Gallery");
    BuildGameZone(level, layout);
    BuildLobbyAndWaitingRoom(level, layout);
    return layout;
}

std::array<Bounds, 3> GalleryPlaces() {
    return {Lobby, WaitingRoom, GameZone};
}

Vantro::GameSettingsPtr GallerySettings() {
    static const auto settings = std::make_shared<const Vantro::GameSettings>();
    return settings;
}

void BuildGallery() {
    // The platform's sign reads from them.
    AddTextTables();
    BuildLevelMatch(BuildGalleryScenery(), GallerySettings());
    BuildLevelUI();
}

} // namespace Content
