#include "content/characters/BodyAnimations.h"
#include "content/levels/Gallery.h"
#include "content/levels/Market.h"
#include "content/levels/Playroom.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/abilities/Data.h"
#include "game/match/GameLevelContext.h"
#include "game/match/HunterRoleTrigger.h"
#include "sorbrin/obbtree/QorvexLeaf.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Content::LevelLayout;

/// A level as the menu lists it.
struct Level {
    std::string name;
    LevelLayout (*scenery)();
    Vantro::GameSettingsPtr (*settings)();
    int sceneIndex;
};

const std::vector<Level> Levels{
    {"Playroom", Content::BuildPlayroomScenery, Content::PlayroomSettings, 1},
    {"Gallery", Content::BuildGalleryScenery, Content::GallerySettings, 2},
    {"Market", Content::BuildMarketScenery, Content::MarketSettings, 3},
};

void PrintTo(const Level& level, std::ostream* out) {
    *out << level.name;
}

std::string LevelName(const testing::TestParamInfo<Level>& info) {
    return info.param.name;
}

/// A level's scenery as a match sees it, with its walkable surface, built in a scene of its own.
class LevelStructure : public testing::TestWithParam<Level> {
protected:
    LevelStructure() {
        Scene::Get().SetSceneList({{GetParam().name, [this] {
                                        layout = GetParam().scenery();
                                        SceneObject& object = SceneObject::CreateInactive("NavMesh");
                                        NavMesh& mesh = object.Add<NavMesh>();
                                        mesh.layers = LayerMask::Of(Layer::Level, Layer::Shell);
                                        mesh.regions = {layout.lobby, layout.waitingRoom, layout.gameZone};
                                        object.SetActive(true);
                                    }}});
        Scene::Get().Load(0);
        app.Step();
    }

    /// Whether something solid lies below `point` within a metre, as a body standing there would find.
    static bool HasFloorBelow(Vec3 point) {
        return Physics::Raycast({point + Vec3{0, 0.5F, 0}, Axis::Down}, 1.5F, {.triggers = Triggers::Ignore})
            .has_value();
    }

    GameTestApp app;
    LevelLayout layout;
};

TEST_P(LevelStructure, EachSpawnLiesOnAFloorInsideItsOwnSealedPlace) {
    const auto expectInside = [](const Bounds& place, const Placement& spawn, const char* what) {
        EXPECT_TRUE(place.Contains(spawn.position)) << what;
        EXPECT_TRUE(HasFloorBelow(spawn.position)) << what;
        // Room for a body to stand up in, clear of every prop.
        const Vec3 body = spawn.position + Vec3{0, 0.9F, 0};
        EXPECT_FALSE(Physics::CheckCapsule(body - Vec3{0, 0.45F, 0}, body + Vec3{0, 0.45F, 0}, 0.3F,
                                           {.layers = LayerMask::Of(Layer::Level), .triggers = Triggers::Ignore}))
            << what << " blocked at " << spawn.position.x << ", " << spawn.position.z;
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

    EXPECT_FALSE(layout.lobby.Overlaps(layout.gameZone));
    EXPECT_FALSE(layout.waitingRoom.Overlaps(layout.gameZone));
    EXPECT_FALSE(layout.lobby.Overlaps(layout.waitingRoom));
    EXPECT_GE(layout.waitingSpawns.size(), 2U) << "the human hunter's place and at least one bot's";

    // The whole level is 35-45 m across, and the game zone has room to climb.
    Bounds all = layout.gameZone;
    all.Encapsulate(layout.lobby);
    all.Encapsulate(layout.waitingRoom);
    EXPECT_THAT(std::max(all.Size().x, all.Size().z), testing::AllOf(testing::Ge(35.0F), testing::Le(45.0F)));
    EXPECT_GE(layout.gameZone.Size().y, 5.0F);
    // The lobby's walkable surface lies well away from the zone's, so that no bot finds a way across.
    const std::optional<Vec3> lobbyFloor = NavMesh::SamplePosition(layout.domeSpawn.position, 1);
    ASSERT_TRUE(lobbyFloor.has_value());
    EXPECT_TRUE(layout.lobby.Contains(*lobbyFloor));
    const Vec3 gap = glm::max(layout.gameZone.min - layout.lobby.max, layout.lobby.min - layout.gameZone.max);
    EXPECT_GE(std::max(gap.x, gap.z), 2.0F);
}

TEST_P(LevelStructure, OffersEnoughHidingSpotsEachWithRoomForABodyAndSomethingAtItsBack) {
    EXPECT_GE(layout.hidingSpots.size(), 40U) << "each bot takes two a match";
    for (const Placement& spot : layout.hidingSpots) {
        const Vec3 body = spot.position + Vec3{0, 0.9F, 0};
        EXPECT_FALSE(Physics::CheckCapsule(body - Vec3{0, 0.45F, 0}, body + Vec3{0, 0.45F, 0}, 0.3F,
                                           {.layers = LayerMask::Of(Layer::Level), .triggers = Triggers::Ignore}))
            << "blocked at " << spot.position.x << ", " << spot.position.z;
        // Low, as a crouching pose also hides against a cushion.
        const Vec3 knee = spot.position + Vec3{0, 0.5F, 0};
        EXPECT_TRUE(Physics::Raycast({knee, spot.rotation * -Axis::Forward}, 1, {.triggers = Triggers::Ignore}))
            << "nothing behind " << spot.position.x << ", " << spot.position.z;
        EXPECT_TRUE(NavMesh::SamplePosition(spot.position, 1).has_value())
            << "out of reach at " << spot.position.x << ", " << spot.position.z;
    }
    // Every spot leaves some pose to strike, and the bots' spots are the same places.
    ASSERT_EQ(layout.botHidingSpots.size(), layout.hidingSpots.size());
    for (const Vantro::AI::HidingSpot& spot : layout.botHidingSpots)
        EXPECT_TRUE(std::ranges::any_of(Content::PoseNames, [&](const auto& pose) { return spot.Allows(pose); }))
            << "no pose fits at " << spot.position.x << ", " << spot.position.z;
}

TEST_P(LevelStructure, ThePlatformIsAnIgnoredTriggerInTheLobbyAwayFromTheDomeSpawn) {
    ASSERT_TRUE(layout.platform);
    const Collider* trigger = layout.platform->Get<Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_EQ(layout.platform->GetLayer(), Layer::IgnoreRaycast);
    EXPECT_TRUE(layout.lobby.Contains(layout.platform->Position()));
    EXPECT_FALSE(trigger->WorldBounds().Contains(layout.domeSpawn.position + Vec3{0, 1, 0}))
        << "the human starts off the platform";
    EXPECT_TRUE(layout.platformText && layout.platformFX);
    ASSERT_TRUE(layout.gameZoneFloor);
    EXPECT_TRUE(layout.gameZone.Contains(layout.gameZoneFloor->WorldBounds().Center() + Vec3{0, 0.5F, 0}));
}

// A camera that passes over the platform, as a third-person camera behind the human does, is not filled by the sign.
TEST_P(LevelStructure, TheHuntersSignTurnsToTheCameraAndLooksNoBiggerUpClose) {
    ASSERT_TRUE(layout.platformText);
    SceneObject& sign = *layout.platformText;
    SceneObject& eye = SceneObject::Create("Camera");
    eye.SetTag(std::string(Camera::MainTag));
    eye.Add<Camera>();
    const float fullWidth = sign.WorldScale().x * sign.Get<RectTransform>()->Size().x;
    // The share of the view's width that the sign takes from `distance` away, looked at from beside the platform.
    const auto widthSeenFrom = [&](float distance) {
        const Vec3 from = sign.Position() + glm::normalize(Vec3{-1, -0.2F, 0.4F}) * distance;
        eye.SetPosition(from);
        eye.SetRotation(LookRotation(sign.Position() - from));
        app.Step(2);
        EXPECT_NEAR(glm::dot(sign.Forward(), eye.Forward()), 1, 1e-4F) << "turned to the camera";
        return sign.WorldScale().x * sign.Get<RectTransform>()->Size().x / distance;
    };
    const float far = widthSeenFrom(9);
    EXPECT_NEAR(far * 9, fullWidth, 1e-3F) << "full size across the dome";
    const float near = widthSeenFrom(0.8F);
    EXPECT_GT(near, 0);
    EXPECT_LE(near, widthSeenFrom(6) * 1.001F) << "no bigger than from a few metres away";
}

// A hunter shut in the waiting room is told why by the sign over its door side, which reads whole from every start.
TEST_P(LevelStructure, EveryHunterStartsTurnedToTheWholeWaitingRoomSign) {
    const SceneObject* sign = nullptr;
    for (SceneObject* root : Scene::Get().Roots())
        if (SceneObject* found = root->FindDescendant("WaitingSign"))
            sign = found;
    ASSERT_NE(sign, nullptr);
    const float halfWidth = sign->WorldScale().x * sign->Get<RectTransform>()->Size().x / 2;
    // Half the width a 16:9 view with a 60 degree field of height covers, less a margin.
    constexpr float HalfView = 40;
    for (const Placement& spawn : layout.waitingSpawns) {
        const Vec3 forward = spawn.rotation * Axis::Forward;
        for (const float end : {-halfWidth, halfWidth}) {
            Vec3 toEnd = sign->Position() + sign->Right() * end - spawn.position;
            toEnd.y = 0;
            const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(toEnd), forward)));
            EXPECT_LT(angle, HalfView) << "from " << spawn.position.x << ", " << spawn.position.z;
        }
    }
}

TEST_P(LevelStructure, NoWayLeadsOutOfTheGameZone) {
    const Vec3 center = layout.gameZone.Center();
    for (const Vec3& direction : {Axis::Right, -Axis::Right, Axis::Forward, -Axis::Forward, Axis::Up, Axis::Down}) {
        const std::vector<RayHit> hits = Physics::RaycastAll({center, direction}, 100, {.triggers = Triggers::Ignore});
        EXPECT_TRUE(
            std::ranges::any_of(hits, [](const RayHit& hit) { return hit.Object().GetLayer() == Layer::Shell; }))
            << "open toward " << direction.x << ", " << direction.y << ", " << direction.z;
    }
}

TEST_P(LevelStructure, EverySurfaceIsTexturedAndNeverPureBlackOrMagenta) {
    int textured = 0;
    for (const Renderer* renderer : Renderer::AllEnabled())
        for (const MaterialPtr& material : renderer->materials) {
            ASSERT_NE(material, nullptr) << renderer->Object().Name();
            if (!material->texture)
                continue;
            ++textured;
            for (const Color32& pixel : material->texture->Pixels().pixels) {
                ASSERT_FALSE(pixel.r < 8 && pixel.g < 8 && pixel.b < 8) << renderer->Object().Name();
                ASSERT_FALSE(pixel.r > 247 && pixel.g < 8 && pixel.b > 247) << renderer->Object().Name();
            }
        }
    EXPECT_GT(textured, 40);
}

// A pattern torn or mirrored where flat projections meet shimmers as the camera moves: every face of the dome above
// the floor takes the pattern the same way round, at a scale near that of its walls.
TEST_P(LevelStructure, TheLobbyDomeWrapsItsPatternWithoutTearsOrMirrors) {
    // Rows next to the dome's top squeeze the pattern toward one point; those are left out.
    constexpr float BelowTop = 0.8F;
    const MeshRenderer* dome = nullptr;
    for (const Renderer* renderer : Renderer::AllEnabled())
        if (renderer->Object().Name() == "Dome")
            dome = dynamic_cast<const MeshRenderer*>(renderer);
    ASSERT_NE(dome, nullptr);
    const Mesh& mesh = *dome->mesh;
    const float top = mesh.ComputeBounds().max.y;
    int checked = 0;
    float winding = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::array<std::uint32_t, 3> corner{mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        const auto [lowest, highest] =
            std::minmax({mesh.positions[corner[0]].y, mesh.positions[corner[1]].y, mesh.positions[corner[2]].y});
        if (lowest < 0 || highest > top - BelowTop)
            continue;
        const Vec2 du = mesh.uvs[corner[1]] - mesh.uvs[corner[0]];
        const Vec2 dv = mesh.uvs[corner[2]] - mesh.uvs[corner[0]];
        const float signedUvArea = (du.x * dv.y - du.y * dv.x) / 2;
        if (winding == 0)
            winding = signedUvArea < 0 ? -1.0F : 1.0F;
        const float uvArea = signedUvArea * winding;
        const float area = glm::length(glm::cross(mesh.positions[corner[1]] - mesh.positions[corner[0]],
                                                  mesh.positions[corner[2]] - mesh.positions[corner[0]])) /
                           2;
        // Texture coordinates are in metres, so a face's pattern area is about its own.
        EXPECT_GT(uvArea, area * 0.5F) << "face " << i / 3;
        EXPECT_LT(uvArea, area * 2.5F) << "face " << i / 3;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(EachLevel, LevelStructure, testing::ValuesIn(Levels), LevelName);

TEST(GallerySculptures, StandOnTheirBoxTreesAndStopWhatHitsThem) {
    GameTestApp app;
    Scene::Get().SetSceneList({{"Gallery", [] { Content::BuildGalleryScenery(); }}});
    Scene::Get().Load(0);
    app.Step();

    const std::vector<Qorvex::QorvexLeaf*> leaves = Scene::Get().FindAll<Qorvex::QorvexLeaf>();
    EXPECT_GE(leaves.size(), 8U * 7U) << "a box tree of eight boxes for each sculpture";
    // The totem is solid to a body walking into it, not only to the eye.
    const std::optional<RayHit> hit =
        Physics::Raycast({{8, 1.9F, -3}, Axis::Forward}, 5, {.layers = LayerMask::Of(Layer::Level)});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NE(hit->Object().Get<Qorvex::QorvexLeaf>(), nullptr) << hit->Object().Name();
    EXPECT_NEAR(hit->point.z, 1, 0.8F);
}

class LevelScene : public testing::TestWithParam<Level> {};

TEST_P(LevelScene, LoadsFromTheMenuListWithItsMatchItsInterfaceAndOneDataStore) {
    GameTestApp app;
    app.LoadGameScene(GetParam().sceneIndex);

    EXPECT_EQ(Scene::Get().Name(), GetParam().name);
    ASSERT_NE(Vantro::GameLevelContext::Instance(), nullptr);
    EXPECT_EQ(Vantro::GameLevelContext::Instance()->GameSettings, GetParam().settings());
    EXPECT_NE(Vantro::GameLevelContext::Instance()->HunterTrigger.Get(), nullptr);
    EXPECT_EQ(Scene::Get().FindAll<Data>().size(), 1U);
    EXPECT_TRUE(app.TakeLog(Log::Level::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(EachLevel, LevelScene, testing::ValuesIn(Levels), LevelName);

} // namespace
} // namespace Testing
