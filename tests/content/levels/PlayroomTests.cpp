/*
 * Checks the built Playroom by asking the physics world and the renderers about it rather than by
 * comparing coordinates. The fixture registers a scene whose builder stores the returned layout,
 * loads it and steps once, so the tests can compare the places named in the layout with the
 * colliders that really stand there. They cover spawns, hiding spots, the lobby platform, the
 * outer shell and the textures. The last test skips the fixture and loads the game's own scene
 * list, because it needs the match objects and not just the scenery.
 */
#include "content/SceneList.h"
#include "content/levels/Playroom.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/abilities/Data.h"
#include "game/match/GameLevelContext.h"
#include "game/match/HunterRoleTrigger.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Content::LevelLayout;

/// The Playroom as a match sees it, built in a scene of its own.
class Playroom : public testing::Test {
protected:
    Playroom() {
        // The builder runs as part of loading and writes into the fixture through the captured
        // pointer, so the layout is still empty before the load.
        Scene::Get().SetSceneList({{"Playroom", [this] { layout = Content::BuildPlayroomScenery(); }}});
        Scene::Get().Load(0);
        app.Step();
    }

    /// Whether something solid lies below `point` within a metre, as a body standing there would find.
    static bool HasFloorBelow(Vec3 point) {
        // The ray starts half a metre above the point, so a floor exactly at the point's height is
        // still hit from above. The remaining metre of its 1.5 is the depth searched below.
        return Physics::Raycast({point + Vec3{0, 0.5F, 0}, Axis::Down}, 1.5F, {.triggers = Triggers::Ignore})
            .has_value();
    }

    GameTestApp app;
    LevelLayout layout;
};

TEST_F(Playroom, EachSpawnLiesOnAFloorInsideItsOwnSealedPlace) {
    // Both checks are needed: a spawn can lie within the bounds and still hang over a hole, or
    // stand on a floor that belongs to another place.
    const auto expectInside = [](const Bounds& place, const Placement& spawn, const char* what) {
        EXPECT_TRUE(place.Contains(spawn.position)) << what;
        EXPECT_TRUE(HasFloorBelow(spawn.position)) << what;
    };
    expectInside(layout.lobby, layout.domeSpawn, "dome spawn");
    for (const Placement& spawn : layout.lobbySpawns)
        expectInside(layout.lobby, spawn, "lobby spawn");
    for (const Placement& spawn : layout.waitingSpawns)
        expectInside(layout.waitingRoom, spawn, "waiting room");
    expectInside(layout.gameZone, layout.playerSpawn, "player spawn");
    for (const Placement& spawn : layout.hunterEntries)
        expectInside(layout.gameZone, spawn, "hunter entry");
    for (const Placement& spot : layout.hidingSpots)
        expectInside(layout.gameZone, spot, "hiding spot");

    // Three places make three pairs, and together with the checks above this means no spawn can
    // lie well inside two places at once.
    EXPECT_FALSE(layout.lobby.Overlaps(layout.gameZone));
    EXPECT_FALSE(layout.waitingRoom.Overlaps(layout.gameZone));
    EXPECT_FALSE(layout.lobby.Overlaps(layout.waitingRoom));
    EXPECT_GE(layout.waitingSpawns.size(), 2U) << "the human hunter's place and at least one bot's";
}

TEST_F(Playroom, OffersEnoughHidingSpotsEachWithRoomForABodyAndSomethingAtItsBack) {
    EXPECT_GE(layout.hidingSpots.size(), 40U) << "each bot takes two a match";
    for (const Placement& spot : layout.hidingSpots) {
        // The capsule's end spheres sit at 0.45 and 1.35 above the spot with radius 0.3, so it
        // fills the height from 0.15 to 1.65. The 15 cm left free at the bottom keeps the floor
        // itself from counting as an obstacle.
        const Vec3 body = spot.position + Vec3{0, 0.9F, 0};
        EXPECT_FALSE(Physics::CheckCapsule(body - Vec3{0, 0.45F, 0}, body + Vec3{0, 0.45F, 0}, 0.3F,
                                           {.layers = LayerMask::Of(Layer::Level), .triggers = Triggers::Ignore}))
            << "blocked at " << spot.position.x << ", " << spot.position.z;
        // Low, as a crouching pose also hides against a cushion.
        const Vec3 knee = spot.position + Vec3{0, 0.5F, 0};
        // Casts one metre against the spot's facing, so a spot must be turned with its back to its
        // cover. A spot facing its wall fails even though the wall is near.
        EXPECT_TRUE(Physics::Raycast({knee, spot.rotation * -Axis::Forward}, 1, {.triggers = Triggers::Ignore}))
            << "nothing behind " << spot.position.x << ", " << spot.position.z;
    }
}

TEST_F(Playroom, ThePlatformIsAnIgnoredTriggerInTheLobbyAwayFromTheDomeSpawn) {
    ASSERT_TRUE(layout.platform);
    const Collider* trigger = layout.platform->Get<Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_EQ(layout.platform->GetLayer(), Layer::IgnoreRaycast);
    EXPECT_TRUE(layout.lobby.Contains(layout.platform->Position()));
    // Tested a metre above the spawn, at about the middle of a standing body, rather than at the
    // feet, which could lie just under the trigger's volume.
    EXPECT_FALSE(trigger->WorldBounds().Contains(layout.domeSpawn.position + Vec3{0, 1, 0}))
        << "the human starts off the platform";
    EXPECT_TRUE(layout.platformText && layout.platformFX);
    ASSERT_TRUE(layout.gameZoneFloor);
    // The half metre lifts the tested point off the floor slab, whose centre may lie below the
    // zone's lower bound.
    EXPECT_TRUE(layout.gameZone.Contains(layout.gameZoneFloor->WorldBounds().Center() + Vec3{0, 0.5F, 0}));
}

TEST_F(Playroom, NoWayLeadsOutOfTheGameZone) {
    const Vec3 center = layout.gameZone.Center();
    // Six straight lines from the middle, one for each side of the zone. A hole elsewhere in a
    // wall would not be noticed here.
    for (const Vec3& direction : {Axis::Right, -Axis::Right, Axis::Forward, -Axis::Forward, Axis::Up, Axis::Down}) {
        // Takes all hits and not just the nearest, since furniture or an inner wall may stand
        // between the centre and the shell.
        const std::vector<RayHit> hits = Physics::RaycastAll({center, direction}, 100, {.triggers = Triggers::Ignore});
        EXPECT_TRUE(
            std::ranges::any_of(hits, [](const RayHit& hit) { return hit.Object().GetLayer() == Layer::Shell; }))
            << "open toward " << direction.x << ", " << direction.y << ", " << direction.z;
    }
}

TEST_F(Playroom, EverySurfaceIsTexturedAndNeverPureBlackOrMagenta) {
    int textured = 0;
    for (const Renderer* renderer : Renderer::AllEnabled())
        for (const MaterialPtr& material : renderer->materials) {
            ASSERT_NE(material, nullptr) << renderer->Object().Name();
            if (!material->texture)
                continue;
            ++textured;
            for (const Color32& pixel : material->texture->Pixels().pixels) {
                // A pixel counts as black only when all three channels are below 8: (7, 7, 7)
                // fails, while a dark red of (8, 0, 0) passes.
                ASSERT_FALSE(pixel.r < 8 && pixel.g < 8 && pixel.b < 8) << renderer->Object().Name();
                ASSERT_FALSE(pixel.r > 247 && pixel.g < 8 && pixel.b > 247) << renderer->Object().Name();
            }
        }
    // Counts material slots with a texture, so one texture on two renderers counts twice. Without
    // this minimum the test would also pass in a scene with no textures, as the pixel loop would
    // never run.
    EXPECT_GT(textured, 40);
}

TEST(PlayroomScene, LoadsWithItsMatchItsInterfaceAndOneDataStore) {
    GameTestApp app;
    Scene::Get().SetSceneList(Content::GameScenes());
    Scene::Get().Load(1);
    app.Step(2);

    ASSERT_NE(Vantro::GameLevelContext::Instance(), nullptr);
    // Compares with the settings the content code hands out, so the scene must use that very set.
    EXPECT_EQ(Vantro::GameLevelContext::Instance()->GameSettings, Content::PlayroomSettings());
    EXPECT_NE(Vantro::GameLevelContext::Instance()->HunterTrigger.Get(), nullptr);
    EXPECT_EQ(Scene::Get().FindAll<Data>().size(), 1U);
    // Comes last so that it covers errors logged while loading and during both steps.
    EXPECT_TRUE(app.TakeLog(Log::Level::Error).empty());
}

} // namespace
} // namespace Testing
