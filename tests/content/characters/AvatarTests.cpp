/*
 * Builds the hider, hunter and bot bodies, checks their parts, then drives them through poses,
 * shots and a wall and measures where things end up. The gun tests activate the body, let some
 * frames pass, record a resting position and compare later positions with it, so that first wait
 * must come before the reading. Parts are found by name in the object tree, which makes names such
 * as GunView and Muzzle part of what is pinned down.
 */
#include "content/characters/AvatarControls.h"
#include "content/characters/Avatars.h"
#include "content/characters/BodyAnimations.h"
#include "content/characters/BotTemplates.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/hider/AnimatedMeshCollider.h"
#include "game/hider/HiderPoseManager.h"
#include "game/hider/WhistleController.h"
#include "game/hunter/GunViewClearance.h"
#include "game/hunter/HunterPaintGun.h"
#include "support/engine/TestApp.h"
#include "support/game/CharacterWorld.h"
#include "support/game/MatchStage.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

/// Every object below `root` whose tag is "Player".
int TaggedPlayers(const SceneObject& root) {
    // The root counts too, so a body tagged only at its top gives 1, and one more tag anywhere in
    // the tree gives 2 and fails the callers' checks.
    int tagged = root.Tag() == "Player" ? 1 : 0;
    for (const SceneObject* child : root.Children())
        tagged += TaggedPlayers(*child);
    return tagged;
}

TEST(Avatars, TheHiderIsAPlayerWithItsControllerPosesAndPosedCollider) {
    TestApp app;
    MatchStage stage;
    SceneObject& floor = SceneObject::Create("Floor");
    floor.SetLayer(Layer::Level);
    floor.SetPosition({0, -0.5F, 0});
    // The box is 1 m thick and centred at -0.5, so its top lies at height 0.
    floor.Add<BoxCollider>(Vec3{20, 1, 20});
    SceneObject& hider = Content::BuildHiderAvatar();
    EXPECT_FALSE(hider.IsActiveSelf());
    EXPECT_EQ(hider.GetLayer(), Layer::Player);
    EXPECT_EQ(TaggedPlayers(hider), 1);
    EXPECT_NE(hider.FindDescendant("CameraTarget"), nullptr);
    const auto* controller = hider.Get<Halvorn::ThirdPersonController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->PoseSettings.size(), Content::PoseShapes().size());
    // The hider itself is on the Player layer; a ground mask holding that layer could take the
    // body for the floor it stands on.
    EXPECT_FALSE(controller->GroundLayers.Contains(Layer::Player));
    ASSERT_NE(hider.Get<Vantro::WhistleController>(), nullptr);

    // The painter's object: the skinned body, its posed collider and the animator it follows, origin at the feet.
    SceneObject* body = hider.FindDescendant("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->LocalPosition(), Vec3{});
    const auto* baker = body->Get<Vantro::AnimatedMeshCollider>();
    ASSERT_NE(baker, nullptr);
    EXPECT_NE(baker->_targetAnimator.Get(), nullptr);
    EXPECT_FALSE(body->Get<MeshCollider>()->blocksMovement);

    hider.SetActive(true);
    // The bus's pose reaches the body and the capsule.
    app.Advance(0.3F);
    stage.Bus().OnPoseSelected.Raise("Pose3");
    app.Advance(0.5F);
    EXPECT_EQ(hider.Get<HiderAnimationController>()->CurrentState(), HiderState::Hide);
    // Entry 0 of the shapes is the box pose, so the bus's "Pose3" is checked against entry 3, not
    // entry 2.
    EXPECT_NEAR(hider.Get<CharacterController>()->Shape().height, Content::PoseShapes()[3].capsule.height, 1e-4F);
    // Rays meet the curled-up body's own shape low down, and nothing of it where the standing body was.
    const auto bodyHits = [&](float height) {
        // Each ray runs from x = -3 to x = 3, right through the body. All hits are gathered and
        // then narrowed to the Body object, because the hider's root is on the same layer and must
        // not be counted.
        const auto hits =
            Physics::RaycastAll({{-3, height, 0.25F}, Axis::Right}, 6, {.layers = LayerMask::Of(Layer::Player)});
        return std::count_if(hits.begin(), hits.end(), [&](const RayHit& hit) { return &hit.Object() == body; });
    };
    EXPECT_EQ(bodyHits(0.3F), 1);
    EXPECT_EQ(bodyHits(1.3F), 0);
}

TEST(Avatars, TheHunterSeesOnlyItsGunWhichKicksOnAShot) {
    TestApp app;
    SceneObject& hunter = Content::BuildHunterAvatar();
    EXPECT_EQ(hunter.GetLayer(), Layer::Player);
    EXPECT_EQ(TaggedPlayers(hunter), 1);
    SceneObject* view = hunter.FindDescendant("GunView");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsWithin(*hunter.FindDescendant("CameraTarget")));
    EXPECT_NE(hunter.FindDescendant("Muzzle"), nullptr);
    EXPECT_NE(hunter.FindDescendant("PaintGun"), nullptr);
    hunter.SetActive(true);
    // The model stays in place with its renderers switched off. Inactive children are included so
    // that a hidden part with an enabled renderer is caught as well.
    for (const Renderer* renderer : hunter.FindDescendant("Model")->GetAllInChildren<Renderer>(Inactive::Include))
        EXPECT_FALSE(renderer->IsEnabled());

    SceneObject& gun = *view->FindDescendant("Gun");
    app.Step(2);
    // Both later readings are relative to this one: 0.06 s after the trigger the gun is over 3 cm
    // further back, and 0.6 s later it is within 1 cm of here again.
    const Vec3 rest = gun.LocalPosition();
    view->Get<Animator>()->SetTrigger(HashName("Shoot"));
    app.Advance(0.06F);
    EXPECT_LT(gun.LocalPosition().z, rest.z - 0.03F);
    app.Advance(0.6F);
    EXPECT_NEAR(gun.LocalPosition().z, rest.z, 0.01F);
}

/// How many of the gun's vertices the hunter would see inside `block`.
int GunInsideBlockInView(const SceneObject& eyes, const SceneObject& gun, const BoxCollider& block) {
    // The main camera's frustum: 60° high, 16:9, near plane at 0.1 m.
    constexpr float HalfHeight = 0.5773503F;
    // Both half sizes are per metre of depth: tan 30° = 0.577 upward, times 16/9 = 1.026 sideways.
    // A vertex 2 m ahead is in view up to 1.15 m above or below the centre.
    constexpr float HalfWidth = HalfHeight * 16 / 9;
    constexpr float Near = 0.1F;
    // The bounds come from position and size alone, so the count is meant for a block that is not
    // rotated.
    const Bounds wall{block.Object().Position() - block.Size() / 2.0F, block.Object().Position() + block.Size() / 2.0F};
    int seen = 0;
    for (const Vec3& vertex : gun.Get<MeshRenderer>()->mesh->positions) {
        const Vec3 world = gun.PointToWorld(vertex);
        const Vec3 view = eyes.PointToLocal(world);
        const bool inView =
            view.z > Near && std::abs(view.y) < HalfHeight * view.z && std::abs(view.x) < HalfWidth * view.z;
        // Both conditions must hold, so a part of the gun that sinks into the wall outside the
        // picture does not count.
        seen += inView && wall.Contains(world) ? 1 : 0;
    }
    return seen;
}

class HunterGunAtFrameRate : public testing::TestWithParam<float> {};

TEST_P(HunterGunAtFrameRate, DrawsBackFromAWallItDashesIntoAndHoldsStillThere) {
    TestApp app;
    // The parameter is a rate in frames per second; the same walk is replayed with long and short
    // frames because easing and collision can behave differently with the step length.
    app.frameTime = 1 / GetParam();
    Testing::Floor();
    // The block is 1 m deep around z = 4.5, so its near face is at z = 4 and the later 3.5 means
    // within half a metre of it.
    const BoxCollider& block = Testing::Block("Block", {0, 1.5F, 4.5F}, {6, 3, 1});
    SceneObject& hunter = Content::BuildHunterAvatar();
    SceneObject& eyes = *hunter.FindDescendant("CameraTarget");
    Content::UseHunterControls(hunter, eyes);
    hunter.SetActive(true);
    const SceneObject& view = *hunter.FindDescendant("GunView");
    const SceneObject& gun = *view.FindDescendant("Gun");
    app.Step(3);
    const Vec3 rest = view.LocalPosition();

    SetKey(Key::W, true);
    app.Advance(0.3F);
    SetKey(Key::Shift, true);
    int seen = 0;
    // One and a half seconds of frames, 90 at a rate of 60, are checked one by one, so the gun may
    // not show inside the block even for a single frame.
    for (int frame = 0; frame < int(1.5F * GetParam()); ++frame) {
        app.Step();
        seen += GunInsideBlockInView(eyes, gun, block);
    }
    SetKey(Key::Shift, false);
    EXPECT_GT(hunter.Position().z, 3.5F) << "it came up against the block";
    EXPECT_EQ(seen, 0) << "no part of the gun is seen inside the block";
    // Shows that the gun really gave way; otherwise a gun that never came near the block would
    // also pass the count of zero.
    EXPECT_GT(view.Get<GunViewClearance>()->Lowered(), 0.5F);

    // Pressing on against the block, the gun holds still.
    app.Advance(0.5F);
    const Vec3 held = view.LocalPosition();
    float shake = 0;
    for (int frame = 0; frame < int(GetParam()); ++frame) {
        app.Step();
        // Distance is taken from the held position, not from the previous frame, so a slow drift
        // adds up and fails just as a jitter does. The half second before it keeps the settling
        // out of the measure.
        shake = std::max(shake, glm::distance(view.LocalPosition(), held));
    }
    EXPECT_LT(shake, 0.002F);

    // Backing off, it comes up again as it was.
    SetKey(Key::W, false);
    SetKey(Key::S, true);
    app.Advance(1);
    EXPECT_LT(glm::distance(view.LocalPosition(), rest), 1e-3F);
}

INSTANTIATE_TEST_SUITE_P(Rates, HunterGunAtFrameRate, testing::ValuesIn(FrameRates));

TEST(Avatars, AHunterBodyHoldsItsGunAheadAndHasAShot) {
    TestApp app;
    SceneObject& root = SceneObject::CreateInactive("HunterBot");
    // A quarter turn makes forward point along Axis::Right, so a gun that ignored the body's
    // rotation would fail the aim check. The 0.8 there allows about 37 degrees of deviation.
    root.SetRotation(AngleAxis(90, Axis::Up));
    const Content::ClayBody::Figure figure = Content::AddHunterBody(root);
    root.SetActive(true);
    app.Advance(0.5F);
    EXPECT_TRUE(figure.animator->HasState(HashName("Shoot")));
    const SceneObject& gun = *root.FindDescendant("PaintGun");
    const Vec3 aim = gun.Rotation() * Axis::Forward;
    EXPECT_GT(glm::dot(aim, Axis::Right), 0.8F) << "the gun points the way the body faces";
    EXPECT_GT(gun.Position().y, 1.0F) << "held up, not hanging";
    // The shot kicks the gun arm up, and the arm comes back.
    const float rest = gun.Position().y;
    figure.animator->SetTrigger(HashName("Shoot"));
    app.Advance(0.08F);
    EXPECT_GT(gun.Position().y, rest + 0.02F);
    app.Advance(0.8F);
    EXPECT_NEAR(gun.Position().y, rest, 0.02F);
    EXPECT_TRUE(app.TakeLog(Log::Level::Warning).empty());
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

TEST(Avatars, AHunterBotWearsTheHuntersGearAndShootsFromTheGunInItsHand) {
    TestApp app;
    SceneObject& bot = Content::BuildHunterBot();
    for (const char* gear : {"Cap", "PaintTank"})
        EXPECT_NE(bot.FindDescendant(gear), nullptr) << gear;
    const auto* gun = bot.GetInChildren<Vantro::Hunter::HunterPaintGun>(Inactive::Include);
    ASSERT_NE(gun, nullptr);
    // Hanging below the hand is what makes the gun follow the arm when the shot animation moves
    // it.
    EXPECT_TRUE(gun->Object().IsWithin(*bot.FindDescendant("RightHand")));
    ASSERT_NE(gun->gunBarrel.Get(), nullptr);
    EXPECT_TRUE(gun->gunBarrel->IsWithin(gun->Object()));
    EXPECT_NE(gun->animator.Get(), nullptr) << "its shot kicks the gun arm";
}

} // namespace
} // namespace Testing
