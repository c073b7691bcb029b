#include "content/levels/Playroom.h"

#include "content/levels/HidingSpots.h"
#include "content/levels/LevelMatch.h"
#include "content/levels/PlatformBuilder.h"
#include "content/levels/PropKit.h"
#include "content/screens/LevelScreens.h"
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

/// Puts the toys in the game zone and remembers where they stand, for the hiding spots.
class Toybox {
public:
    explicit Toybox(SceneObject& zone) : _zone(zone) {}

    void Block(std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material, float yaw = 0) {
        StandingBlock(_zone, std::move(name), foot, size, material, yaw);
        _footprints.push_back({foot, size, yaw});
    }

    void Cushion(std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material) {
        Pillow(_zone, std::move(name), foot, size, material);
        _footprints.push_back({foot, size});
    }

    std::span<const Footprint> Footprints() const { return _footprints; }

private:
    SceneObject& _zone;
    std::vector<Footprint> _footprints;
};

/// Giant toy blocks in bold colours, a stack to climb, and a staircase of blocks up the east wall.
void BuildBlocks(Toybox& toys) {
    toys.Block("RedBlock", {-9, 0, 4}, Vec3{3}, Surface(Pattern::Dots, P::Red, P::Cream), 10);
    toys.Block("YellowBlock", {-5, 0, 7.5F}, Vec3{2.5F}, Surface(Pattern::Stripes, P::Yellow, P::Orange), 25);
    toys.Block("BlueBlock", {8, 0, 10}, Vec3{3}, Surface(Pattern::Plain, P::Blue, P::Blue));
    toys.Block("GreenBlock", {9, 0, 0}, Vec3{2.5F}, Surface(Pattern::Tiles, P::Green, P::Mint));
    toys.Block("PurpleBlock", {9, 2.5F, 0}, Vec3{2}, Surface(Pattern::Dots, P::Purple, P::Pink), -15);
    toys.Block("OrangeBlock", {-12, 0, -5}, Vec3{2.2F}, Surface(Pattern::Tiles, P::Orange, P::Yellow), 35);
    toys.Block("TealBlock", {3, 0, 8.5F}, {1.8F, 1.8F, 1.8F}, Surface(Pattern::Dots, P::Teal, P::Mint), -20);
    for (int step = 0; step < 3; ++step) {
        const float height = float(step + 1);
        toys.Block(fmt::format("Step{}", step), {13.5F, 0, -6.0F + 2 * float(step)}, {2, height, 2},
                   Surface(Pattern::Planks, P::Wood, P::Orange));
    }
}

/// A stack of books, a striped rug, a toy train and two cushions.
void BuildToys(SceneObject& zone, Toybox& toys) {
    const std::array<Color, 3> covers{P::Teal, P::Red, P::Yellow};
    for (int i = 0; i < 3; ++i)
        toys.Block(fmt::format("Book{}", i), {-11, 0.7F * float(i), 13}, {3.2F - 0.3F * float(i), 0.7F, 2.2F},
                   Surface(Pattern::Plain, covers[std::size_t(i)], covers[std::size_t(i)]), 8.0F * float(i));
    // Flat, so nobody hides against it; drawn with the floor's shader, so the cutout leaves it whole.
    StandingBlock(zone, "Rug", {1, 0, 2}, {8, 0.04F, 6},
                  Surface(Pattern::Stripes, P::Sky, P::Pink, Shader::SolidScenery));

    toys.Block("TrainEngine", {-2, 0, -5}, {1.6F, 1.6F, 2.6F}, Surface(Pattern::Plain, P::Red, P::Red));
    toys.Block("TrainCab", {-2, 1.6F, -5.6F}, {1.6F, 1, 1.2F}, Surface(Pattern::Plain, P::Yellow, P::Yellow));
    toys.Block("TrainCar1", {-2, 0, -8}, {1.6F, 1.2F, 2.4F}, Surface(Pattern::Stripes, P::Blue, P::Sky));
    toys.Block("TrainCar2", {3, 0, -6.5F}, {1.6F, 1.2F, 2.4F}, Surface(Pattern::Stripes, P::Green, P::Mint), 70);

    toys.Cushion("CushionPink", {4, 0, 14}, {2.2F, 0.8F, 2.2F}, Surface(Pattern::Fabric, P::Pink, P::Cream));
    toys.Cushion("CushionTeal", {7, 0, 15.5F}, {2.2F, 0.8F, 2.2F}, Surface(Pattern::Fabric, P::Teal, P::Cream));
}

void BuildGameZone(SceneObject& level, LevelLayout& layout) {
    SceneObject& floor =
        Room(level, "GameZone", GameZone, Surface(Pattern::Planks, P::Wood, P::Cream, Shader::SolidScenery),
             Surface(Pattern::Stripes, P::Mint, P::Sky, Shader::SolidScenery));
    layout.gameZoneFloor = floor.Get<Collider>();
    SceneObject& zone = level.AddChild("Toys");
    zone.SetLayer(Layer::Level);
    Toybox toys{zone};
    BuildBlocks(toys);
    BuildToys(zone, toys);
    layout.hidingSpots = FindHidingSpots(toys.Footprints(), GameZone);
    layout.botHidingSpots = BakeHidingSpots(layout.hidingSpots, toys.Footprints(), GameZone);

    layout.playerSpawn = {{0, 0, 12}, Facing(180)};
    layout.hunterEntries = {{{-12, 0, -8}, Facing(0)}, {{12, 0, -8}, Facing(0)}, {{0, 0, -9}, Facing(0)}};
    layout.gameZone = GameZone;
}

void BuildLobby(SceneObject& level, LevelLayout& layout) {
    Room(level, "LobbyDome", Lobby, Surface(Pattern::Tiles, P::Cream, P::Sky, Shader::SolidScenery),
         Surface(Pattern::Dots, P::Sky, P::Cream, Shader::SolidScenery));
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
    layout.waitingSpawns = {{{5, 0, -20}, Facing(0)}, {{8, 0, -20}, Facing(0)}, {{11, 0, -20}, Facing(0)}};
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
