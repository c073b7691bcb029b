/*
 * Builds the Playroom level: BuildPlayroom adds the texts, has BuildPlayroomScenery raise the
 * rooms and toys, then passes the finished LevelLayout and the shared settings to the match before
 * adding the interface. The layout is filled along the way, first by BuildGameZone and then by
 * BuildLobbyAndWaitingRoom. Toys go through a PropSet, and the hiding spots are worked out from
 * its footprints once the three toy builders have run. Positions are typed in one shared frame in
 * metres, so a change to a Bounds constant or a toy can affect its neighbours.
 */
#include "content/levels/Playroom.h"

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
const Bounds GameZone{{-15, 0, -10}, {15, 9, 18}};
// Room sets the game zone's walls outside its bounds, so the places need space between them: from
// this north side at z = -14 to the game zone's south side at z = -10 there are 4 m.
const Bounds Lobby{{-14, 0, -24}, {-2, 6, -14}};
const Bounds WaitingRoom{{3, 0, -24}, {13, 5, -16}};

/// Giant toy blocks in bold colours, a stack to climb, and a staircase of blocks up the east wall.
void BuildBlocks(PropSet& toys) {
    toys.Block("RedBlock", {-9, 0, 4}, Vec3{3}, Surface(Pattern::Dots, P::Red, P::Cream), 10);
    toys.Block("YellowBlock", {-5, 0, 7.5F}, Vec3{2.5F}, Surface(Pattern::Stripes, P::Yellow, P::Orange), 25);
    toys.Block("BlueBlock", {8, 0, 10}, Vec3{3}, Surface(Pattern::Tiles, P::Blue, P::Sky));
    toys.Block("GreenBlock", {9, 0, 0}, Vec3{2.5F}, Surface(Pattern::Tiles, P::Green, P::Mint));
    // Stands on GreenBlock: its foot height of 2.5 is that block's height, so the two numbers
    // change together.
    toys.Block("PurpleBlock", {9, 2.5F, 0}, Vec3{2}, Surface(Pattern::Dots, P::Purple, P::Pink), -15);
    // Every step stands on the floor and is a metre taller than the last: heights 1, 2 and 3 at z
    // = -6, -4 and -2. Each is 2 deep, so they meet without a gap.
    for (int step = 0; step < 3; ++step) {
        const float height = float(step + 1);
        toys.Block(fmt::format("Step{}", step), {13.5F, 0, -6.0F + 2 * float(step)}, {2, height, 2},
                   Surface(Pattern::Planks, P::Wood, P::Orange));
    }
    // A pyramid of small alphabet blocks.
    const std::array<Color, 4> faces{P::Teal, P::Orange, P::Pink, P::Yellow};
    // Centres 1.3 apart leave 0.1 between blocks 1.2 wide. The turns come out as -4, 0 and 4, so
    // the row looks placed by hand.
    for (int i = 0; i < 3; ++i)
        toys.Block(fmt::format("LetterBlock{}", i), {-1.3F + 1.3F * float(i), 0, 14.5F}, Vec3{1.2F},
                   Surface(Pattern::Dots, faces[std::size_t(i)], P::Cream), 4.0F * float(i) - 4);
    // Rests across the first two blocks: x = -0.65 is midway between -1.3 and 0, and y = 1.2 is
    // their height.
    toys.Block("LetterBlockTop", {-0.65F, 1.2F, 14.5F}, Vec3{1.2F}, Surface(Pattern::Stripes, faces[3], P::Cream), 12);
}

/// A stack of books, a striped rug, a toy train, a drum, a ball, a ring tower and cushions.
void BuildToys(PropSet& toys) {
    const std::array<Color, 3> covers{P::Teal, P::Red, P::Yellow};
    for (int i = 0; i < 3; ++i) {
        // The 0.7 step equals a book's thickness, so each lies on the one below. Lengths shrink
        // from 3.2 to 2.9 to 2.6 while the turn grows from 0 to 8 to 16.
        const Vec3 foot{-11, 0.7F * float(i), 13};
        const Vec3 size{3.2F - 0.3F * float(i), 0.7F, 2.2F};
        // A Plain pattern has zero accent weight, so only the base colour shows; the accent still
        // counts in Surface's texture key.
        const MaterialPtr cover = Surface(Pattern::Plain, covers[std::size_t(i)], covers[std::size_t(i)]);
        toys.Block(fmt::format("Book{}", i), foot, size, cover, 8.0F * float(i));
    }
    // Goes straight to StandingBlock instead of through a PropSet method, unlike the toys around
    // it. Block caps the bevel at 0.45 of the smallest side, here 0.018, so the rug stays a thin
    // board.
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
            // Cylinder builds an upright drum and takes the position of its foot. Turning it lays
            // its axis along X, after which the centre has to be set anew: at y = 0.4, the radius,
            // the wheel touches the floor. At 0.85 from the middle, its 0.12 width just bites into
            // the engine's side at 0.8.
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
    // Starts where the rings end, at 4 * 0.45 = 1.8, rather than running down through them.
    toys.Drum("RingPole", {-12.5F, 1.8F, 0}, 0.15F, 0.9F, Surface(Pattern::Plain, P::Wood, P::Wood));

    toys.Cushion("CushionPink", {4, 0, 14}, {2.2F, 0.8F, 2.2F}, Surface(Pattern::Fabric, P::Pink, P::Cream));
    toys.Cushion("CushionTeal", {6.6F, 0, 15.2F}, {2.2F, 0.8F, 2.2F}, Surface(Pattern::Fabric, P::Teal, P::Cream));
    toys.Cushion("CushionYellow", {12.5F, 0, 15.5F}, {2.4F, 0.9F, 2.4F}, Surface(Pattern::Fabric, P::Yellow, P::Cream));
}

/// A low table to climb on and hide under, and a brick fort with two towers.
void BuildFurniture(PropSet& toys) {
    const MaterialPtr wood = Surface(Pattern::Planks, P::Wood, P::Orange);
    toys.Block("TableTop", {3, 1.4F, 9}, {4.5F, 0.25F, 2.6F}, wood);
    // The legs are 1.4 high, which is the foot height of the top, and stand slightly in from its
    // edges: their outer faces reach 2.1 of 2.25 along x and 1.2 of 1.3 along z.
    for (const float x : {-1.0F, 1.0F})
        for (const float z : {-1.0F, 1.0F})
            toys.Block("TableLeg", {3 + x * 1.95F, 0, 9 + z * 1.05F}, {0.3F, 1.4F, 0.3F}, wood);

    const MaterialPtr brick = Surface(Pattern::Brick, P::Orange, P::Cream);
    toys.Block("FortWall", {10.5F, 0, -8.6F}, {5, 2, 0.6F}, brick);
    toys.Block("FortSide", {7.9F, 0, -6.5F}, {0.6F, 2, 3.6F}, brick);
    // The towers stand at the wall's two ends, x = 8 and x = 13, and this one also covers the
    // corner where FortSide meets it.
    toys.Drum("FortTowerA", {8, 0, -8.5F}, 0.7F, 3, Surface(Pattern::Brick, P::Red, P::Cream));
    toys.Drum("FortTowerB", {13, 0, -8.5F}, 0.7F, 3, Surface(Pattern::Brick, P::Red, P::Cream));

    // A bookshelf against the west wall, full of tall books.
    const MaterialPtr shelf = Surface(Pattern::Planks, P::Cream, P::Wood);
    // The shelf's front is at x = -14.4 + 0.55 = -13.85, exactly where the backs of the tall books
    // begin, so moving one means moving the other.
    toys.Block("Shelf", {-14.4F, 0, 8.5F}, {1.1F, 3.2F, 5}, shelf);
    const std::array<Color, 6> spines{P::Red, P::Blue, P::Yellow, P::Green, P::Purple, P::Orange};
    for (int i = 0; i < 6; ++i)
        toys.Block(fmt::format("TallBook{}", i), {-13.55F, 0, 6.6F + 0.75F * float(i)},
                   {0.6F, 1.7F + 0.25F * float(i % 3), 0.6F},
                   Surface(Pattern::Plain, spines[std::size_t(i)], P::Cream));
}

/// What makes the walls a room: a skirting board, two big windows onto the sky, bold pictures and a lamp.
void BuildWallDecor(SceneObject& level) {
    SceneObject& decor = level.AddChild("WallDecor");
    decor.SetLayer(Layer::Shell);
    // Room sizes are read from GameZone, but the pictures' and windows' heights and offsets along
    // the walls are typed, so check them if the zone shrinks.
    const Vec3 middle = GameZone.Center();
    BuildSkirting(decor, GameZone, Surface(Pattern::Planks, P::Cream, P::Wood, Shader::SolidScenery), 0.3F);

    const MaterialPtr sky = MakeMaterial({.shader = Shader::Unlit, .color = Color::Hex(0xBFE6FF)});
    const MaterialPtr white = Surface(Pattern::Plain, P::Cream, P::Cream, Shader::SolidScenery);
    for (const float x : {-6.0F, 6.0F}) {
        // The direction given to HangPicture points into the room, hence -Forward on the north
        // wall and Right on the west one. The bars sit 0.12 further in, in front of the pane.
        const Vec3 pane{x, 5, GameZone.max.z};
        HangPicture(decor, fmt::format("Window{}", x), pane, -Axis::Forward, {5, 3.4F}, sky, white);
        Block(decor, "WindowBarV", pane + Vec3{0, 0, -0.12F}, {0.16F, 3.4F, 0.06F}, white, 0.02F);
        Block(decor, "WindowBarH", pane + Vec3{0, 0, -0.12F}, {5, 0.16F, 0.06F}, white, 0.02F);
    }
    const MaterialPtr gilt = Surface(Pattern::Plain, P::Yellow, P::Yellow, Shader::SolidScenery);
    HangPicture(decor, "PictureWest", {GameZone.min.x, 4.6F, 0.5F}, Axis::Right, {4, 2.6F},
                Surface(Pattern::Dots, P::Purple, P::Yellow, Shader::SolidScenery), gilt);
    HangPicture(decor, "PictureEast", {GameZone.max.x, 5, 8}, -Axis::Right, {3.4F, 3.4F},
                Surface(Pattern::Stripes, P::Teal, P::Orange, Shader::SolidScenery), gilt);
    HangPicture(decor, "PictureSouth", {-4, 4.4F, GameZone.min.z}, Axis::Forward, {5, 2.4F},
                Surface(Pattern::Tiles, P::Pink, P::Red, Shader::SolidScenery), white);

    // A round lamp hanging from the middle of the ceiling.
    Cylinder(decor, "LampCord", {middle.x, GameZone.max.y - 1.4F, middle.z}, 0.04F, 1.4F,
             Surface(Pattern::Plain, P::Cream, P::Cream, Shader::SolidScenery));
    // The shade's centre is at 7.5 and its top at 8.05, so it swallows the cord's lower end at
    // 7.6. It has a mesh but no collider.
    SceneObject& shade = decor.AddChild("LampShade", {middle.x, GameZone.max.y - 1.5F, middle.z});
    ShapeBuilder lamp{"Lamp"};
    lamp.Map(Mapping::Metres).Ellipsoid({1.1F, 0.55F, 1.1F}, 14);
    shade.Add<MeshRenderer>(lamp.Finish(), MakeMaterial({.shader = Shader::Unlit, .color = Color::Hex(0xFFE9A8)}));
}

// Fills the layout's floor, hiding spots, spawn, hunter entries and zone. The order matters:
// footprints are read after the toys are placed, and the bots' spots are baked from the hiding
// spots found just before.
void BuildGameZone(SceneObject& level, LevelLayout& layout) {
    SceneObject& floor =
        Room(level, "GameZone", GameZone, Surface(Pattern::Planks, P::Wood, P::Cream, Shader::SolidScenery),
             Surface(Pattern::Stripes, P::Mint, P::Sky, Shader::SolidScenery));
    layout.gameZoneFloor = floor.Get<Collider>();
    SceneObject& zone = level.AddChild("Toys");
    zone.SetLayer(Layer::Level);
    PropSet toys{zone};
    BuildBlocks(toys);
    BuildToys(toys);
    BuildFurniture(toys);
    BuildWallDecor(level);
    layout.hidingSpots = FindHidingSpots(toys.Footprints(), GameZone);
    layout.botHidingSpots = BakeHidingSpots(layout.hidingSpots, toys.Footprints(), GameZone);

    // These points are typed to stand clear of the toys, so check them after moving one: the entry
    // at (12, 0, -3) is only half a metre from the staircase's side at x = 12.5.
    layout.playerSpawn = {{0, 0, 12}, Facing(180)};
    layout.hunterEntries = {{{-12, 0, -8}, Facing(0)}, {{12, 0, -3}, Facing(0)}, {{0, 0, -9}, Facing(0)}};
    layout.gameZone = GameZone;
}

// Hands the shared layout to both room builders along with this level's colours. The shells ask
// for SolidScenery, while the bench takes Surface's default shader, as the toys do.
void BuildLobbyAndWaitingRoom(SceneObject& level, LevelLayout& layout) {
    BuildLobby(level, layout, Lobby,
               {.floor = Surface(Pattern::Tiles, P::Cream, P::Sky, Shader::SolidScenery),
                .walls = Surface(Pattern::Dots, P::Sky, P::Cream, Shader::SolidScenery),
                .dome = Surface(Pattern::Dots, P::Sky, P::Cream, Shader::SolidScenery),
                .seats = {P::Yellow, P::Pink, P::Mint, P::Orange}});
    BuildWaitingRoom(level, layout, WaitingRoom,
                     {.floor = Surface(Pattern::Tiles, P::Purple, P::Pink, Shader::SolidScenery),
                      .walls = Surface(Pattern::Stripes, P::Purple, P::Blue, Shader::SolidScenery),
                      .bench = Surface(Pattern::Planks, P::Wood, P::Orange),
                      .lockers = {P::Red, P::Blue, P::Yellow, P::Green}});
}

} // namespace

LevelLayout BuildPlayroomScenery() {
    LevelLayout layout;
    BuildLevelLighting({GameZone, Lobby, WaitingRoom});
    SceneObject& level = SceneObject::Create("Playroom");
    BuildGameZone(level, layout);
    BuildLobbyAndWaitingRoom(level, layout);
    return layout;
}

std::array<Bounds, 3> PlayroomPlaces() {
    return {Lobby, WaitingRoom, GameZone};
}

Vantro::GameSettingsPtr PlayroomSettings() {
    // Made once, on the first call, with default values. Later calls share the same const object,
    // so it can't be adjusted for a single match.
    static const auto settings = std::make_shared<const Vantro::GameSettings>();
    return settings;
}

void BuildPlayroom() {
    // The platform's sign reads from them.
    AddTextTables();
    // The scenery is an argument, so it is complete before BuildLevelMatch begins. BuildSign looks
    // its word up once, while the platform is being built, which is why the tables come first.
    BuildLevelMatch(BuildPlayroomScenery(), PlayroomSettings());
    BuildLevelUI();
}

} // namespace Content
