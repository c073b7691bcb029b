/*
 * Checks how a pose changes the character's capsule: how unset values fall back to the normal
 * shape, which body listens to the pose events, and how a body that no longer fits beside a wall
 * is moved. The fixture spawns two bodies alike except that the bot's devices are off and it is
 * unknown to the role manager. Bus events reach the human's controller, while the bot's pose is
 * applied by a direct call. Pose changes take effect within the call, so shapes are read without
 * stepping a frame.
 */
#include "game/halvorn/ThirdPersonController.h"
#include "support/engine/Matchers.h"
#include "support/game/CharacterWorld.h"
#include "support/game/MatchStage.h"

namespace Testing {
namespace {

using Halvorn::PoseColliderSettings;
using Halvorn::ThirdPersonController;

// The centre lies at half the height, which puts the capsule's lower end at the feet. It has to
// match the shape BuildBody gives a body, since the pose tests compare against it.
constexpr Capsule Normal{.height = 1.8F, .radius = 0.3F, .center = {0, 0.9F, 0}};

TEST(PoseColliderSettings, UnsetValuesKeepTheNormalCapsuleAndAZeroCentreIsKeptWhenAnythingElseIsSet) {
    struct Case {
        PoseColliderSettings pose;
        Capsule expected;
    };
    // A size of zero or less counts as unset, so "d" keeps the height of 1.8. A zero centre is
    // ambiguous: in "a" nothing is set and the normal centre stays, while in "c" the height of 1
    // makes the zero centre count.
    const Case cases[] = {
        {{"a", 0, 0, {}}, Normal},
        {{"b", 0, 0, {0, 0.5F, 0}}, {1.8F, 0.3F, {0, 0.5F, 0}}},
        {{"c", 1, 0, {}}, {1, 0.3F, {}}},
        {{"d", -1, 0.5F, {0, 0.2F, 0}}, {1.8F, 0.5F, {0, 0.2F, 0}}},
        {{"e", 0.8F, 0.4F, {0, 0.4F, 0}}, {0.8F, 0.4F, {0, 0.4F, 0}}},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(entry.pose.Resolve(Normal), entry.expected) << entry.pose.poseName;
}

/// The bus, a role manager whose hider is the human's body, and a hider bot beside it, both in the open.
class PoseTest : public testing::Test {
protected:
    void SetUp() override {
        Floor();
        human = Spawn("Hider", {0, 0, 0});
        bot = Spawn("Bot", {5, 0, 0});
        bot.devices->SetEnabled(false);
        Vantro::PlayerRoleManager& roles = stage.AddRoles();
        // Only the human is registered as the hider, which is how a controller can tell it from
        // the bot.
        roles.hiderPlayer = *human.object;
        human.object->SetActive(true);
        bot.object->SetActive(true);
        Keep(stage.Bus().OnClimbingStateChanged.Subscribe([this](bool climbing) { climbs.push_back(climbing); }));
        app.Step(2);
    }

    Body Spawn(std::string name, Vec3 feet) {
        Body body = BuildBody(std::move(name), feet);
        ThirdPersonController& controller = body.object->Add<ThirdPersonController>();
        controller.GroundLayers = WorldLayers;
        controller.WallLayers = WorldLayers;
        // Both poses have their centre at half their height, so the lower end stays at the feet
        // and a change of pose neither lifts nor sinks the body.
        controller.PoseSettings = {{"Ball", 0.8F, 0.4F, {0, 0.4F, 0}}, {"Lying", 0.5F, 0.25F, {0, 0.25F, 0}}};
        return body;
    }

    static ThirdPersonController& Controller(const Body& body) { return *body.object->Get<ThirdPersonController>(); }
    void Keep(Subscription subscription) { subscriptions.push_back(std::move(subscription)); }

    TestApp app;
    MatchStage stage;
    Body human;
    Body bot;
    std::vector<bool> climbs;
    // Declared last and so destroyed first: the subscription that writes to climbs ends before
    // that vector and the bus are gone.
    std::vector<Subscription> subscriptions;
};

TEST_F(PoseTest, OnlyTheHumansCapsuleFollowsThePoseEventsAndAnUnknownPoseRestoresTheNormalOne) {
    stage.Bus().OnPoseSelected.Raise("Ball");
    EXPECT_EQ(human.capsule->Shape(), (Capsule{0.8F, 0.4F, {0, 0.4F, 0}}));
    EXPECT_EQ(bot.capsule->Shape(), Normal) << "a bot keeps its own capsule";

    stage.Bus().OnPoseSelected.Raise("NoSuchPose");
    EXPECT_EQ(human.capsule->Shape(), Normal);
    stage.Bus().OnPoseSelected.Raise("Lying");
    stage.Bus().OnPoseCleared.Raise();
    EXPECT_EQ(human.capsule->Shape(), Normal);

    // The bot takes its pose on its hiding spot by itself.
    Controller(bot).ForceApplyPoseCollider("NoSuchPose");
    EXPECT_EQ(bot.capsule->Shape(), Normal);
    Controller(bot).ForceApplyPoseCollider("Lying");
    EXPECT_EQ(bot.capsule->Shape(), (Capsule{0.5F, 0.25F, {0, 0.25F, 0}}));
    EXPECT_EQ(bot.Position(), (Vec3{5, 0, 0})) << "without a push-out";
}

TEST_F(PoseTest, OnlyTheHumansClimbingReachesTheBus) {
    // The wall's near face is at z = 0.8 - 0.5 = 0.3, just touching the capsule's 0.3 radius. It
    // spans x from 4 to 6, out of the human's reach.
    Block("botWall", {5, 2, 0.8F}, {2, 4, 1});
    app.Step(3);
    EXPECT_TRUE(Controller(bot).IsClimbing());
    EXPECT_TRUE(climbs.empty()) << "a bot at a wall would switch the human's climb-down button";

    Block("wall", {0, 2, 0.8F}, {2, 4, 1});
    app.Step(3);
    EXPECT_EQ(climbs, std::vector<bool>{true}) << "raised once, on the change";
    // Three metres back, the wall is out of reach, so the climb ends and the second change is
    // raised.
    human.object->SetPosition({0, 0, -3});
    app.Step(2);
    EXPECT_EQ(climbs, (std::vector<bool>{true, false}));
}

TEST_F(PoseTest, AWiderPoseMovesOutOfTheWallToTheNearestFreeSpotAndStaysPutWhenBoxedIn) {
    // A wall 0.05 m in front: the normal capsule fits, the ball's 0.4 m radius does not.
    human.object->SetPosition({0, 0, 0});
    Block("wall", {0, 2, 0.85F}, {6, 4, 1});
    app.Step();
    stage.Bus().OnPoseSelected.Raise("Ball");
    ThirdPersonController& controller = Controller(human);
    EXPECT_TRUE(controller.IsSpaceFree(human.capsule->Shape(), human.Position()));
    // Rings of 0.2 m; straight back (180°) is the first free direction on the first ring that has one.
    EXPECT_NEAR(human.Position().x, 0, 1e-4F);
    // The wall's face is at z = 0.35, so the ball needs z of -0.05 or less. One ring back gives
    // -0.2; the bounds leave room for a second ring.
    EXPECT_LT(human.Position().z, -0.05F);
    EXPECT_GT(human.Position().z, -0.45F);

    // Under a low ceiling a tall pose fits nowhere within four radii: it stays.
    stage.Bus().OnPoseCleared.Raise();
    human.object->SetPosition({20, 0, 20});
    // The underside is at 3.5 - 0.5 = 3 m, too low for a capsule 4 m high. The unset radius falls
    // back to 0.3, so the search ends 1.2 m out, well under a ceiling that reaches 5 m each way.
    Block("ceiling", {20, 3.5F, 20}, {10, 1, 10});
    app.Step();
    controller.PoseSettings.push_back({"Tall", 4, 0, {0, 2, 0}});
    stage.Bus().OnPoseSelected.Raise("Tall");
    EXPECT_NEAR(human.Position().x, 20, 1e-4F);
    EXPECT_NEAR(human.Position().z, 20, 1e-4F);
}

} // namespace
} // namespace Testing
