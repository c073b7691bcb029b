/*
 * Builds the market hall with its stalls, crates, fountain and wall dressing, then the lobby and
 * waiting room, and starts a match in them. Solid props go through a PropSet, whose footprints are
 * later searched for hiding spots, while posts, awnings and wall decor are added to scene objects
 * directly and leave no footprint. Each building step fills its own part of one LevelLayout.
 * BuildMarket passes that layout to BuildLevelMatch and adds the interface last.
 */
#include "content/levels/Market.h"

#include "content/levels/HidingSpots.h"
#include "content/levels/LevelMatch.h"
#include "content/levels/LevelRooms.h"
#include "content/levels/Produce.h"
#include "content/levels/PropKit.h"
#include "content/levels/PropSet.h"
#include "content/screens/LevelScreens.h"
#include "content/texts/TextTables.h"
#include "engine/render/Renderer.h"

#include <fmt/core.h>

namespace Content {
namespace {

using namespace PropKit;
namespace P = PropKit::Palette;

/// The three sealed places, as the space inside their walls.
const Bounds GameZone{{-18, 0, -10}, {18, 9, 16}};
const Bounds Lobby{{-14, 0, -24}, {-2, 6, -14}};
// The places must not overlap, walls included: this room is 5 m east of the lobby and 6 m south of
// the hall, and the lobby is 4 m south of the hall.
const Bounds WaitingRoom{{3, 0, -24}, {13, 5, -16}};

/// The market's own colours beside the kit's: terracotta tiles, olive, mustard and a dark stained wood.
constexpr Color Terracotta = Color::Hex(0xD9774B);
constexpr Color Sand = Color::Hex(0xEBD9B4);
constexpr Color Olive = Color::Hex(0x8FA14A);
constexpr Color Mustard = Color::Hex(0xE0A82E);
constexpr Color DarkWood = Color::Hex(0x8A5A3B);

/// A stall: a plank counter stacked with crates of fruit, four posts and a striped awning sloping to the front.
void Stall(PropSet& market, const std::string& name, Vec3 foot, float yaw, Color awning, int produce) {
    // The counter is what gives hiding spots. At 1 m high it passes the 0.7 m minimum, and its 3.2
    // m length at one spot per 1.6 m gives two candidates on each long side, 0.8 m either way from
    // the middle, plus one at each end.
    constexpr Vec3 Counter{3.2F, 1.0F, 1.1F};
    constexpr float PostHeight = 2.6F;
    constexpr float Slope = 12;
    // Offsets below are in the stall's own frame, where the front is -Z; `turn` swings them round
    // before `foot` moves them into place.
    const Quat turn = Facing(yaw);
    market.Block(name, foot, Counter, Surface(Pattern::Planks, P::Wood, DarkWood), yaw);
    SceneObject& zone = market.Zone();
    const MaterialPtr post = Surface(Pattern::Plain, DarkWood, DarkWood);
    for (const float x : {-1.5F, 1.5F})
        for (const float z : {-0.45F, 0.45F})
            Cylinder(zone, name + "Post", foot + turn * Vec3{x, 0, z}, 0.07F, PostHeight, post);
    // Sloping down toward the shoppers, past the counter's front edge.
    SceneObject& roof =
        Block(zone, name + "Awning", foot + turn * Vec3{0, PostHeight + 0.1F, -0.25F},
              {Counter.x + 0.6F, 0.08F, Counter.z + 0.9F}, Surface(Pattern::Stripes, awning, P::Cream), 0.03F);
    // The tilt applies first, in the stall's frame, and the yaw after it; swapped, a turned stall
    // would tip sideways. The awning is 2 m deep, so 12 degrees lowers its front edge by about
    // 0.21 m, from 2.7 to 2.49, which is where the flap hangs.
    roof.SetLocalRotation(turn * glm::angleAxis(glm::radians(-Slope), Axis::Right));
    SceneObject& flap = Block(zone, name + "Flap", foot + turn * Vec3{0, PostHeight - 0.12F, -1.2F},
                              {Counter.x + 0.6F, 0.32F, 0.05F}, Surface(Pattern::Stripes, awning, P::Cream), 0.02F);
    flap.SetLocalRotation(turn);
    // This offset is purely vertical, so it needs no turning, only the object itself does.
    SceneObject& goods = zone.AddChild(name + "Goods", foot + Vec3{0, Counter.y, 0}, turn);
    goods.Add<MeshRenderer>(CounterProduce(produce), ProduceMaterial());
}

/// Five stalls in two rows with a lane between them.
void BuildStalls(PropSet& market) {
    Stall(market, "StallA", {-11, 0, 9}, 0, P::Red, 0);
    Stall(market, "StallB", {-4, 0, 9}, 0, P::Green, 1);
    Stall(market, "StallC", {4, 0, 9}, 0, P::Blue, 2);
    // Yaw 180 turns this front toward +Z, so it faces the northern row across the lane; yaw 90
    // below turns StallE's front west, toward the middle of the hall.
    Stall(market, "StallD", {-9, 0, -1}, 180, Mustard, 3);
    Stall(market, "StallE", {9, 0, 0}, 90, P::Teal, 4);
}

/// Crates of fruit stacked two high, barrels in threes, and a stair of crates up to the loading dock.
void BuildCratesAndBarrels(PropSet& market) {
    const MaterialPtr crate = Surface(Pattern::Planks, Color::Hex(0xE2B57A), P::Wood);
    const std::array<std::pair<Vec3, float>, 5> stacks{
        {{{-15.5F, 0, 3}, 10}, {{0, 0, 3}, -8}, {{14.5F, 0, 7}, 20}, {{-2, 0, -7}, 0}, {{12, 0, -7}, 35}}};
    // A crate is 0.6 m high, under the 0.7 m a hiding place needs, and the upper one does not
    // stand on the floor. A stack therefore offers no spots of its own, though it still keeps
    // other props' spots clear of it.
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        const auto& [foot, yaw] = stacks[i];
        market.Block(fmt::format("Crate{}", i), foot, {0.9F, 0.6F, 0.7F}, crate, yaw);
        SceneObject& top =
            market.Block(fmt::format("CrateTop{}", i), foot + Vec3{0, 0.6F, 0}, {0.9F, 0.6F, 0.7F}, crate, yaw + 6);
        // A block is placed by its foot, but its children are measured from its middle: 0.3 is
        // half the crate's height and so its top face. The planters' flowers use 0.45 of 0.9 in
        // the same way.
        top.AddChild("Fruit", {0, 0.3F, 0}).Add<MeshRenderer>(CrateFruit(int(i)), ProduceMaterial());
    }
    const MaterialPtr barrel = Surface(Pattern::Planks, DarkWood, P::Wood);
    const std::array<Vec3, 3> groups{Vec3{-14.5F, 0, -7}, Vec3{6, 0, -7.5F}, Vec3{15.5F, 0, 13}};
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (int i = 0; i < 3; ++i) {
            // Three barrels stand 120 degrees apart, each group turned 30 degrees further than the
            // last. Centres 0.55 m from the middle are about 0.95 m from each other, just over the
            // 0.9 m width of a barrel, so they do not cut into one another.
            const float angle = glm::radians(120.0F * float(i) + 30.0F * float(g));
            market.Drum(fmt::format("Barrel{}", 3 * g + std::size_t(i)),
                        groups[g] + Vec3{0.55F * std::sin(angle), 0, 0.55F * std::cos(angle)}, 0.45F, 1.1F, barrel);
        }
    // The loading dock along the north-east wall, reached by a stair of crates.
    market.Block("LoadingDock", {13.5F, 0, 14.4F}, {9, 1.6F, 3.2F}, Surface(Pattern::Brick, Terracotta, Sand));
    // Runs from the high step to the low one: 1.2 m at x 7.6, then 0.65 m at x 6.5, against a dock
    // 1.6 m high.
    for (int step = 0; step < 2; ++step)
        market.Block(fmt::format("DockStep{}", step), {7.6F - 1.1F * float(step), 0, 14.6F},
                     {1.1F, 1.2F - 0.55F * float(step), 1.1F}, crate);
}

/// The brick fountain in the middle of the hall, and low brick planters full of flowers.
void BuildFountain(PropSet& market) {
    const MaterialPtr brick = Surface(Pattern::Brick, Terracotta, Sand);
    const MaterialPtr tile = Surface(Pattern::Tiles, P::Teal, P::Cream);
    // At 0.75 m the basin is barely tall enough to hide against; below 0.7 it would give no spots.
    market.Drum("FountainBasin", {1, 0, -2}, 1.8F, 0.75F, brick);
    market.Drum("FountainColumn", {1, 0, -2}, 0.3F, 2.3F, tile);
    // Starts at 2.3 m, the column's height, so it rests on top. That is above a body's 1.8 m, so
    // it rules out no hiding spot beneath it.
    market.Drum("FountainBowl", {1, 2.3F, -2}, 0.9F, 0.3F, tile);
    SceneObject& water = market.Zone().AddChild("Water", {1, 0.62F, -2});
    water.Add<MeshRenderer>(WaterDisc(1.6F), MakeMaterial({.shader = Shader::Unlit, .color = Color::Hex(0x7CC8E8)}));
    for (const auto& [foot, yaw] : {std::pair{Vec3{-6, 0, 4.5F}, 0.0F}, std::pair{Vec3{15.5F, 0, -2}, 90.0F}}) {
        SceneObject& planter = market.Block("Planter", foot, {4, 0.9F, 0.8F}, brick, yaw);
        planter.AddChild("Flowers", {0, 0.45F, 0}).Add<MeshRenderer>(Flowers(4), ProduceMaterial());
    }
}

/// Bunting across the hall, shop signs and windows on the brick walls, and lamps hanging from the roof.
void BuildHallDecor(SceneObject& level) {
    SceneObject& decor = level.AddChild("HallDecor");
    decor.SetLayer(Layer::Shell);
    BuildSkirting(decor, GameZone, Surface(Pattern::Tiles, Olive, Sand, Shader::SolidScenery), 0.5F);
    const Vec3 c = GameZone.Center();
    for (const float z : {-4.0F, 4.0F, 11.0F})
        decor.AddChild("Bunting", {c.x, 6.8F, z})
            .Add<MeshRenderer>(Bunting(GameZone.Size().x, int(z)), ProduceMaterial());
    const MaterialPtr sky = MakeMaterial({.shader = Shader::Unlit, .color = Color::Hex(0xBFE6FF)});
    const MaterialPtr frame = Surface(Pattern::Plain, Olive, Olive, Shader::SolidScenery);
    for (const float x : {-12.0F, -4.0F, 4.0F, 12.0F})
        HangPicture(decor, fmt::format("Window{}", x), {x, 6.4F, GameZone.max.z}, -Axis::Forward, {4, 2.6F}, sky,
                    frame);
    // Each centre lies on the wall's plane and the second value points into the hall; HangPicture
    // uses it both to turn the sign's width along the wall and to bring the sign out from it.
    const std::array<std::tuple<Vec3, Vec3, Pattern, Color, Color>, 3> signs{{
        {{GameZone.min.x, 4.2F, 8}, Axis::Right, Pattern::Stripes, P::Red, P::Cream},
        {{GameZone.max.x, 4.2F, 4}, -Axis::Right, Pattern::Dots, P::Green, P::Yellow},
        {{-5, 4.4F, GameZone.min.z}, Axis::Forward, Pattern::Zigzag, Mustard, P::Cream},
    }};
    for (const auto& [center, inward, pattern, base, accent] : signs)
        HangPicture(decor, "Sign", center, inward, {5, 1.4F}, Surface(pattern, base, accent, Shader::SolidScenery),
                    Surface(Pattern::Planks, DarkWood, P::Wood, Shader::SolidScenery));
    const MaterialPtr glow = MakeMaterial({.shader = Shader::Unlit, .color = Color::Hex(0xFFE9A8)});
    for (const float x : {-10.0F, 0.0F, 10.0F})
        decor.AddChild("Lamp", {x, GameZone.max.y - 1.2F, c.z}).Add<MeshRenderer>(LampMesh(), glow);
}

void BuildGameZone(SceneObject& level, LevelLayout& layout) {
    SceneObject& floor =
        Room(level, "GameZone", GameZone, Surface(Pattern::Tiles, Terracotta, Sand, Shader::SolidScenery),
             Surface(Pattern::Brick, Color::Hex(0xE89A6A), Sand, Shader::SolidScenery));
    layout.gameZoneFloor = floor.Get<Collider>();
    SceneObject& zone = level.AddChild("Stalls");
    zone.SetLayer(Layer::Level);
    PropSet market{zone};
    BuildStalls(market);
    BuildCratesAndBarrels(market);
    BuildFountain(market);
    BuildHallDecor(level);
    // Must come after every prop is in the set: one added later would neither offer spots nor
    // block those already found.
    layout.hidingSpots = FindHidingSpots(market.Footprints(), GameZone);
    // Takes the list just found, so that both lists hold the same places in the same order.
    layout.botHidingSpots = BakeHidingSpots(layout.hidingSpots, market.Footprints(), GameZone);

    layout.playerSpawn = {{0, 0, 13.5F}, Facing(180)};
    // Hunters enter 1.5 m from the south wall looking north, 22 m along the hall from the hider's
    // start, which looks south.
    layout.hunterEntries = {{{-16, 0, -8.5F}, Facing(0)}, {{16, 0, -8.5F}, Facing(0)}, {{3, 0, -8.5F}, Facing(0)}};
    layout.gameZone = GameZone;
}

void BuildLobbyAndWaitingRoom(SceneObject& level, LevelLayout& layout) {
    // The lobby is 12 by 10 m and 6 m high, which makes the dome 5.6 m high after the 0.4 m
    // BuildDome keeps free under the ceiling.
    BuildLobby(level, layout, Lobby,
               {.floor = Surface(Pattern::Tiles, Sand, Terracotta, Shader::SolidScenery),
                .walls = Surface(Pattern::Stripes, P::Sky, P::Cream, Shader::SolidScenery),
                .dome = Surface(Pattern::Stripes, P::Sky, P::Cream, Shader::SolidScenery),
                .seats = {P::Red, Olive, Mustard, P::Teal}});
    BuildWaitingRoom(level, layout, WaitingRoom,
                     {.floor = Surface(Pattern::Planks, DarkWood, P::Wood, Shader::SolidScenery),
                      .walls = Surface(Pattern::Brick, Olive, Sand, Shader::SolidScenery),
                      .bench = Surface(Pattern::Planks, P::Wood, DarkWood),
                      .lockers = {Terracotta, Mustard, Olive, P::Red}});
}

} // namespace

// The hall and the two rooms fill separate fields of `layout`, and it is complete only after both
// calls.
LevelLayout BuildMarketScenery() {
    LevelLayout layout;
    BuildLevelLighting({GameZone, Lobby, WaitingRoom});
    SceneObject& level = SceneObject::Create("Market");
    BuildGameZone(level, layout);
    BuildLobbyAndWaitingRoom(level, layout);
    return layout;
}

// Callers tell the places apart by index alone, so the order is part of the result.
std::array<Bounds, 3> MarketPlaces() {
    return {Lobby, WaitingRoom, GameZone};
}

// Made with default rules on the first call and shared by later ones; the settings are const, so
// no match can change them for the next.
Vantro::GameSettingsPtr MarketSettings() {
    static const auto settings = std::make_shared<const Vantro::GameSettings>();
    return settings;
}

void BuildMarket() {
    // The platform's sign reads from them.
    AddTextTables();
    // The scenery and the settings do not depend on each other, so it does not matter which
    // argument is evaluated first. The returned handles are not needed here.
    BuildLevelMatch(BuildMarketScenery(), MarketSettings());
    BuildLevelUI();
}

} // namespace Content
