/*
 * Builds small worlds of box solids, bakes a navigation mesh over them and checks how agents snap
 * to it, plan across it and stop. Solids must be in place, on the right layer, before Bake runs,
 * as the mesh is used as soon as it returns. An agent here only says how it wants to move; Follow
 * moves the body and tells the agent where it got to, which closes the loop between steering and
 * motion.
 */
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

namespace Testing {
namespace {

BoxCollider& Solid(Vec3 center, Vec3 size) {
    SceneObject& object = SceneObject::Create("solid");
    object.SetLayer(Layer::Level);
    object.SetPosition(center);
    return object.Add<BoxCollider>(size);
}

/// A floor 20 m square whose top is at y = 0.
void Floor(Vec3 center = {}, Vec3 size = {20, 1, 20}) {
    // Half a metre down suits a slab 1 m thick: its centre lies at -0.5 and its top at -0.5 + 0.5
    // = 0. Another height in `size` would shift the top away from `center.y`.
    Solid(center - Vec3{0, 0.5F, 0}, size);
}

// The object starts inactive so that layers and regions are set before activation, which is when
// the mesh must be built: tests query it without stepping the app.
NavMesh& Bake(std::vector<Bounds> regions = {}) {
    SceneObject& object = SceneObject::CreateInactive("navigation");
    NavMesh& mesh = object.Add<NavMesh>();
    mesh.layers = Layer::Level;
    mesh.regions = std::move(regions);
    object.SetActive(true);
    return mesh;
}

// The position is set before the component is added, because an agent looks for the mesh around
// its object as soon as it is enabled.
NavAgent& Agent(Vec3 position) {
    SceneObject& object = SceneObject::Create("agent");
    object.SetPosition(position);
    return object.Add<NavAgent>();
}

/// Moves the agent's body along its desired velocity, as a character would, until it stops wanting to go on.
void Follow(TestApp& app, NavAgent& agent, float seconds, const std::function<void(Vec3)>& eachStep = {}) {
    SceneObject& body = agent.Object();
    // The quotient is cut, not rounded, so a walk may be a frame shorter than asked. The loop runs
    // its full count even after arrival, when a zero velocity leaves the body in place.
    for (int frame = 0; frame < int(seconds / app.frameTime); ++frame) {
        app.Step();
        body.SetPosition(body.Position() + agent.DesiredVelocity() * Time::Delta());
        agent.SetSimulatedPosition(body.Position());
        if (eachStep)
            eachStep(body.Position());
    }
}

TEST(Navigation, APathLeadsAroundAnObstacle) {
    TestApp app;
    Floor();
    Solid({0, 1, 0}, {8, 2, 2});
    Bake();
    NavAgent& agent = Agent({0, 0, -6});
    ASSERT_TRUE(agent.IsOnNavMesh());

    agent.SetDestination({0, 0, 6});
    EXPECT_FALSE(agent.PathPending());
    ASSERT_TRUE(agent.HasPath());
    // Around the 8 m wide block, one way or the other.
    EXPECT_GT(std::abs(agent.SteeringTarget().x), 4);
    // Straight ahead is 12 m. Touching the corners at (4, -1) and (4, 1) takes 6.4 + 2 + 6.4 =
    // 14.8 m, so anything under 14 would cut through the block.
    EXPECT_GT(agent.RemainingDistance(), 14);
    EXPECT_LT(agent.RemainingDistance(), 20);

    // Starts at the z of the block's near face, so a single step inside it would raise the value
    // above -1.
    float farthestInside = -1;
    Follow(app, agent, 10, [&](Vec3 feet) {
        if (std::abs(feet.x) < 4 && std::abs(feet.z) < 1)
            farthestInside = std::max(farthestInside, feet.z);
    });
    EXPECT_EQ(farthestInside, -1) << "walked through the block";
    EXPECT_THAT(agent.Object().Position(), IsNear(Vec3{0, 0, 6}, 0.2F));
    EXPECT_NEAR(agent.RemainingDistance(), 0, 0.2F);
    EXPECT_EQ(agent.DesiredVelocity(), Vec3{});
}

TEST(Navigation, AnUnreachableGoalGivesAPathToTheNearestReachablePoint) {
    TestApp app;
    Floor({0, 0, 0}, {10, 1, 10});
    // Another floor beyond a 4 m gap.
    Floor({0, 0, 14}, {10, 1, 10});
    Bake();
    NavAgent& agent = Agent({0, 0, 0});
    agent.SetDestination({0, 0, 14});
    ASSERT_TRUE(agent.HasPath());

    Follow(app, agent, 6);
    const Vec3 end = agent.Object().Position();
    // It stops at its floor's far edge, kept from it by about its radius.
    EXPECT_NEAR(end.x, 0, 0.3F);
    // The floor ends at z = 5, so a stop between z = 3.2 and that edge passes.
    EXPECT_GT(end.z, 4 - 0.8F);
    EXPECT_LT(end.z, 5);
    EXPECT_EQ(agent.DesiredVelocity(), Vec3{});
}

TEST(Navigation, EnablingAnAgentSnapsItToTheMeshAtOnce) {
    TestApp app;
    NavAgent& early = Agent({3, 0.5F, 3});
    EXPECT_FALSE(early.IsOnNavMesh());
    Floor();
    Bake();
    // Made before the mesh, it finds the mesh once the mesh is there.
    EXPECT_TRUE(early.IsOnNavMesh());

    // The snap bridges 1.2 m of height and changes only y; the agent 10 m up below finds nothing.
    NavAgent& raised = Agent({1, 1.2F, 1});
    EXPECT_TRUE(raised.IsOnNavMesh());
    EXPECT_NEAR(raised.Position().y, 0, 0.15F);
    EXPECT_NEAR(raised.Position().x, 1, 1e-3F);

    NavAgent& far = Agent({0, 10, 0});
    EXPECT_FALSE(far.IsOnNavMesh());
    far.SetDestination({5, 0, 5});
    EXPECT_FALSE(far.HasPath());
    EXPECT_TRUE(far.Warp({2, 0.5F, 2}));
    EXPECT_TRUE(far.IsOnNavMesh());
    // The floor reaches 10 m from the origin, so this target is far off it. A failed warp also
    // takes the agent off the mesh it stood on.
    EXPECT_FALSE(far.Warp({40, 0, 40}));
    EXPECT_FALSE(far.IsOnNavMesh());

    raised.SetEnabled(false);
    EXPECT_FALSE(raised.IsOnNavMesh());
    raised.Object().SetPosition({-4, 0.3F, -4});
    raised.SetEnabled(true);
    EXPECT_NEAR(raised.Position().x, -4, 1e-3F);
}

TEST(Navigation, ADisabledOrStoppedAgentWantsToGoNowhere) {
    TestApp app;
    Floor();
    Bake();
    NavAgent& agent = Agent({0, 0, -5});
    // At 4 m/s the 10 m take 2.5 s, so after half a second the agent is still under way at full
    // speed.
    agent.speed = 4;
    agent.SetDestination({0, 0, 5});
    EXPECT_THAT(agent.DesiredVelocity(), IsNear(Vec3{0, 0, 4}, 0.05F));
    Follow(app, agent, 0.5F);
    EXPECT_NEAR(agent.CurrentSpeed(), 4, 0.05F);

    agent.isStopped = true;
    EXPECT_EQ(agent.DesiredVelocity(), Vec3{});
    EXPECT_TRUE(agent.HasPath());
    agent.isStopped = false;
    // About 8 m remain, less than 20, so the agent counts as arrived.
    agent.stoppingDistance = 20;
    EXPECT_EQ(agent.DesiredVelocity(), Vec3{});
    agent.stoppingDistance = 0;

    agent.SetEnabled(false);
    EXPECT_EQ(agent.CurrentSpeed(), 0);
    EXPECT_EQ(agent.DesiredVelocity(), Vec3{});
    EXPECT_EQ(agent.RemainingDistance(), 0);
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.HasPath());
    // Disabling dropped the path, so a new one is needed before ResetPath has anything to clear.
    agent.SetDestination({0, 0, 5});
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0);
}

TEST(Navigation, SamplingFindsTheNearestPointOfAWalkableSurface) {
    TestApp app;
    Floor();
    // Its top is walkable; the floor walled in under it is not.
    Solid({5, 1.5F, 5}, {3, 3, 3});
    // Not on a baked layer, so it is no obstacle.
    Solid({-5, 1, -5}, {3, 2, 3}).Object().SetLayer(Layer::Default);
    Bake();

    const std::optional<Vec3> onFloor = NavMesh::SamplePosition({-2, 0.5F, 2}, 1);
    ASSERT_TRUE(onFloor);
    EXPECT_THAT(*onFloor, IsNear(Vec3{-2, 0, 2}, 0.15F));
    EXPECT_FALSE(NavMesh::SamplePosition({-2, 3, 2}, 1));
    EXPECT_FALSE(NavMesh::SamplePosition({-2, 0.5F, 2}, std::numeric_limits<float>::quiet_NaN()));

    // The block spans 3.5 to 6.5 in x and z, so this point is 1.5 m from its sides and 2.9 m below
    // its top: no walkable surface lies within 1 m.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0.1F, 5}, 1));
    const std::optional<Vec3> onTop = NavMesh::SamplePosition({5, 3.2F, 5}, 1);
    ASSERT_TRUE(onTop);
    EXPECT_NEAR(onTop->y, 3, 0.15F);
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0.1F, -5}, 0.5F));
}

TEST(Navigation, EachRegionIsAPlaceOfItsOwn) {
    TestApp app;
    Floor({0, 0, 0}, {40, 1, 10});
    // The floor is whole, but the strip from x = -2 to 2 belongs to neither region. The agent
    // can't cross it and has to stay near x = -2 or before it.
    Bake({Bounds{{-20, -1, -5}, {-2, 2, 5}}, Bounds{{2, -1, -5}, {20, 2, 5}}});
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 0.5F));
    EXPECT_TRUE(NavMesh::SamplePosition({-10, 0, 0}, 0.5F));
    NavAgent& agent = Agent({-10, 0, 0});
    agent.SetDestination({10, 0, 0});
    Follow(app, agent, 8);
    EXPECT_LT(agent.Object().Position().x, -1.5F);
}

} // namespace
} // namespace Testing
