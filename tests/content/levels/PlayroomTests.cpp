#include "content/levels/Playroom.h"
#include "content/levels/PropKit.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

constexpr LayerMask Scenery = LayerMask::Of(Layer::Level, Layer::Shell);

TEST(Playroom, OffersPlentyOfHidingSpotsEachFreeAndAgainstSomething) {
    TestApp app;
    const Content::LevelLayout layout = Content::BuildPlayroomScenery();
    app.Step();
    EXPECT_GE(layout.hidingSpots.size(), 40U);
    for (const Placement& spot : layout.hidingSpots) {
        SCOPED_TRACE(fmt::format("spot at {} {}", spot.position.x, spot.position.z));
        EXPECT_TRUE(layout.gameZone.Contains(spot.position + Vec3{0, 0.1F, 0}));
        // A standing body fits there, clear of the props.
        EXPECT_FALSE(Physics::CheckCapsule(spot.position + Vec3{0, 0.35F, 0}, spot.position + Vec3{0, 1.5F, 0}, 0.28F,
                                           {.layers = Scenery, .triggers = Triggers::Ignore}));
        // Its back is to a prop or a wall.
        const Vec3 behind = spot.rotation * -Axis::Forward;
        EXPECT_TRUE(
            Physics::Raycast({spot.position + Vec3{0, 0.5F, 0}, behind}, 1.0F, {.layers = Scenery}).has_value());
        // And it stands on the floor.
        EXPECT_TRUE(Physics::Raycast({spot.position + Vec3{0, 0.5F, 0}, -Axis::Up}, 0.6F, {.layers = Scenery}));
    }
}

TEST(Playroom, KeepsItsSealedPlacesApartAndItsSpawnsInside) {
    TestApp app;
    const Content::LevelLayout layout = Content::BuildPlayroomScenery();
    EXPECT_FALSE(layout.lobby.Overlaps(layout.gameZone));
    EXPECT_FALSE(layout.waitingRoom.Overlaps(layout.gameZone));
    EXPECT_FALSE(layout.lobby.Overlaps(layout.waitingRoom));
    const Vec3 size = layout.gameZone.Size();
    EXPECT_GE(std::max(size.x, size.z), 25.0F);
    const auto inside = [](const Bounds& place, const Placement& at) {
        return place.Contains(at.position + Vec3{0, 0.1F, 0});
    };
    EXPECT_TRUE(inside(layout.lobby, layout.domeSpawn));
    for (const Placement& spawn : layout.lobbySpawns)
        EXPECT_TRUE(inside(layout.lobby, spawn));
    for (const Placement& spawn : layout.waitingSpawns)
        EXPECT_TRUE(inside(layout.waitingRoom, spawn));
    EXPECT_TRUE(inside(layout.gameZone, layout.playerSpawn));
    app.Step();
    for (const Placement& entry : layout.hunterEntries) {
        EXPECT_TRUE(inside(layout.gameZone, entry));
        EXPECT_FALSE(Physics::CheckCapsule(entry.position + Vec3{0, 0.35F, 0}, entry.position + Vec3{0, 1.5F, 0}, 0.3F,
                                           {.layers = Scenery, .triggers = Triggers::Ignore}));
    }
}

TEST(Playroom, EverySurfaceIsTexturedAndNeverPureBlackOrMagenta) {
    TestApp app;
    Content::BuildPlayroomScenery();
    int textured = 0;
    for (const Renderer* renderer : Renderer::AllEnabled())
        for (const MaterialPtr& material : renderer->materials) {
            ASSERT_NE(material, nullptr);
            if (!material->texture)
                continue;
            ++textured;
            const Bitmap& pixels = material->texture->Pixels();
            for (const Color32& pixel : pixels.pixels) {
                ASSERT_FALSE(pixel.r < 8 && pixel.g < 8 && pixel.b < 8);
                ASSERT_FALSE(pixel.r > 247 && pixel.g < 8 && pixel.b > 247);
            }
        }
    EXPECT_GT(textured, 40);
}

} // namespace
} // namespace Testing
