/*
 * Steps a view whose CameraBrain picks the live virtual camera, blends between cameras and moves
 * the view, and checks where the view ends up. Rig builds the app and the view; a test then adds
 * virtual cameras, and as the one enabled last is live, their creation order matters. Positions
 * are read after a step because the brain works within the frame. Later tests add walls, renderers
 * and moving targets to cover obstacles, body hiding and damping.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

namespace Testing {
namespace {

/// The main view with its brain, and a way to make virtual cameras.
struct Rig {
    TestApp app;
    SceneObject& view = SceneObject::Create("view");
    Camera& camera = view.Add<Camera>();
    CameraBrain& brain = view.Add<CameraBrain>();

    /// A virtual camera that stands where its object is, with no follow target.
    VirtualCamera& Fixed(std::string name, Vec3 position, float fieldOfView) {
        VirtualCamera& virtualCamera = SceneObject::Create(std::move(name)).Add<VirtualCamera>();
        virtualCamera.Object().SetPosition(position);
        virtualCamera.fieldOfView = fieldOfView;
        return virtualCamera;
    }
};

TEST(CameraRig, TheViewEasesFromOneCameraToTheNextOverTheBlendAndTheLastEnabledIsLive) {
    Rig rig;
    rig.brain.defaultBlend = {.style = CameraBlend::Style::EaseInOut, .duration = 1};
    VirtualCamera& near = rig.Fixed("near", {}, 40);
    rig.app.Step();
    EXPECT_THAT(rig.view.Position(), IsNear(Vec3{}, 1e-5F));

    VirtualCamera& far = rig.Fixed("far", {10, 0, 0}, 80);
    rig.app.Advance(0.25F);
    EXPECT_EQ(rig.brain.LiveCamera(), &far);
    // Ease-in-out follows 3t^2 - 2t^3: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625 of the 10 m.
    // At t = 0.5 it is exactly half, for position and field of view alike.
    EXPECT_NEAR(rig.view.Position().x, 10 * 0.15625F, 0.01F);
    rig.app.Advance(0.25F);
    EXPECT_NEAR(rig.view.Position().x, 5, 0.01F);
    EXPECT_NEAR(rig.camera.fieldOfView, 60, 0.1F);
    EXPECT_TRUE(rig.brain.IsBlending());
    rig.app.Advance(0.5F);
    EXPECT_NEAR(rig.view.Position().x, 10, 1e-4F);
    EXPECT_EQ(rig.camera.fieldOfView, 80);
    EXPECT_FALSE(rig.brain.IsBlending());

    // Switching a camera off and on makes it the newest again; it is reported live after one
    // frame, while the view still has to blend.
    near.SetEnabled(false);
    near.SetEnabled(true);
    rig.app.Step();
    EXPECT_EQ(rig.brain.LiveCamera(), &near);
    far.Object().SetActive(false);
    near.Object().SetActive(false);
    rig.app.Step();
    EXPECT_EQ(rig.brain.LiveCamera(), nullptr);
}

TEST(CameraRig, ABlendThatCutsIntoAnotherStartsFromTheViewShown) {
    Rig rig;
    rig.brain.defaultBlend.duration = 1;
    rig.Fixed("a", {}, 60);
    rig.app.Step();
    VirtualCamera& b = rig.Fixed("b", {10, 0, 0}, 60);
    rig.app.Advance(0.5F);
    const Vec3 shown = rig.view.Position();
    // With b disabled in mid-blend, the new blend has to start from the view itself. Since b
    // stands at x = 10, starting from b would jump far more than 0.1.
    b.SetEnabled(false);
    rig.Fixed("c", {0, 10, 0}, 60);
    rig.app.Step();
    EXPECT_LT(glm::distance(rig.view.Position(), shown), 0.1F);
    rig.app.Advance(1);
    EXPECT_THAT(rig.view.Position(), IsNear(Vec3(0, 10, 0), 1e-4F));
}

TEST(CameraRig, ACutChangesTheViewAtOnceAndSkipsTheDamping) {
    Rig rig;
    rig.brain.defaultBlend = {.style = CameraBlend::Style::Cut, .duration = 0};
    rig.Fixed("a", {}, 60);
    rig.app.Step();
    SceneObject& target = SceneObject::Create("target");
    VirtualCamera& follower = SceneObject::Create("follower").Add<VirtualCamera>();
    follower.follow = target;
    follower.damping = 0.5F;
    rig.app.Step();
    EXPECT_THAT(rig.view.Position(), IsNear(Vec3{}, 1e-5F));

    // The follower is already live, so no camera changes here: with a Cut default blend the
    // damping is skipped all the same. Once the default blend is reset below, one frame covers
    // less than 1 of the 20 m.
    target.SetPosition({20, 0, 0});
    rig.app.Step();
    EXPECT_THAT(rig.view.Position(), IsNear(Vec3(20, 0, 0), 1e-4F));

    rig.brain.defaultBlend = {};
    target.SetPosition({40, 0, 0});
    rig.app.Step();
    EXPECT_LT(rig.view.Position().x, 21);
}

TEST(CameraRig, TheThirdPersonBodyCirclesTheShoulderAndTheFramingBodyKeepsItsOwnRotation) {
    Rig rig;
    SceneObject& target = SceneObject::Create("target");
    target.SetPosition({0, 1, 0});
    target.SetRotation(FromEuler({0, 90, 0}));
    SceneObject& holder = SceneObject::Create("holder");
    VirtualCamera& virtualCamera = holder.Add<VirtualCamera>();
    virtualCamera.follow = target;
    virtualCamera.distance = 2;
    virtualCamera.shoulderOffset = {0.5F, 0, 0};
    virtualCamera.offset = {0, 0.3F, 0};
    holder.SetLocalRotation(FromEuler({0, 0, 10}));
    rig.app.Step();
    // Behind the shoulder, then raised along the rolled camera's own up.
    const float roll = glm::radians(10.0F);
    // Facing +X, the target has its back toward x = -2 and its right shoulder at z = -0.5. The
    // roll of 10 degrees tilts the 0.3 m lift, giving about y = 1.295 and z = -0.448.
    EXPECT_THAT(rig.view.Position(), IsNear(Vec3(-2, 1 + 0.3F * std::cos(roll), -0.5F + 0.3F * std::sin(roll)), 1e-3F));
    EXPECT_THAT(rig.view.Forward(), IsNear(Axis::Right, 1e-4F));
    EXPECT_NEAR(ToEuler(rig.view.Rotation()).z, 10, 0.01F);

    // Framing backs off along the holder's own forward, from the target itself: the target's yaw
    // and the shoulder offset, which is still set, play no part.
    virtualCamera.body = CameraBody::Framing;
    virtualCamera.offset = {};
    holder.SetRotation(FromEuler({45, 0, 0}));
    rig.app.Step();
    EXPECT_THAT(rig.view.Position(), IsNear(Vec3(0, 1, 0) - holder.Forward() * 2.0F, 1e-4F));
    EXPECT_THAT(rig.view.Forward(), IsNear(holder.Forward(), 1e-4F));
}

TEST(CameraRig, AnObstacleBehindTheTargetPullsTheCameraInAndItEasesBackOut) {
    Rig rig;
    SceneObject& target = SceneObject::Create("target");
    target.SetPosition({0, 1, 0});
    VirtualCamera& virtualCamera = SceneObject::Create("follower").Add<VirtualCamera>();
    virtualCamera.follow = target;
    virtualCamera.distance = 4;
    virtualCamera.obstacles = Layer::Level;
    SceneObject& wall = SceneObject::CreateInactive("wall");
    wall.SetLayer(Layer::Level);
    wall.SetPosition({0, 1, -2.5F});
    wall.Add<BoxCollider>(Vec3{10, 10, 1});
    wall.SetActive(true);
    rig.app.Step();
    // The wall is 1 m thick around z = -2.5, so its near face is at z = -2, and the camera keeps
    // its radius in front of that.
    EXPECT_NEAR(rig.view.Position().z, -2 + virtualCamera.obstacleRadius, 0.05F);

    // Off the Level layer the wall no longer counts. The camera must ease out rather than jump:
    // still short of -3 after one frame, and at the full -4 two seconds later.
    wall.SetLayer(Layer::Default);
    rig.app.Step();
    EXPECT_GT(rig.view.Position().z, -3);
    rig.app.Advance(2);
    EXPECT_NEAR(rig.view.Position().z, -4, 0.01F);
}

TEST(CameraRig, AWallThatPullsTheCameraIntoTheBodyHidesTheBodyUntilTheCameraBacksOut) {
    Rig rig;
    SceneObject& body = SceneObject::Create("body");
    MeshRenderer& skin = body.AddChild("skin").Add<MeshRenderer>();
    MeshRenderer& hat = body.AddChild("hat").Add<MeshRenderer>();
    // Disabled before any hiding, so that restoring the body can be told from enabling every
    // renderer.
    hat.SetEnabled(false);
    SceneObject& head = body.AddChild("head", {0, 1.5F, 0});
    VirtualCamera& virtualCamera = SceneObject::Create("follower").Add<VirtualCamera>();
    virtualCamera.follow = head;
    virtualCamera.distance = 4;
    virtualCamera.obstacles = Layer::Level;
    virtualCamera.hiddenBody = body;
    virtualCamera.hideBodyDistance = 0.8F;
    SceneObject& wall = SceneObject::CreateInactive("wall");
    wall.SetLayer(Layer::Level);
    wall.SetPosition({0, 1, -3});
    wall.Add<BoxCollider>(Vec3{10, 10, 1});
    wall.SetActive(true);
    rig.app.Step();
    EXPECT_TRUE(skin.IsEnabled());

    // Backed up to the wall, the camera sits by the head in the very frame it gets there.
    body.SetPosition({0, 0, -2.2F});
    rig.app.Step();
    // The wall's face is at z = -2.5, 0.3 m behind the head, which is inside the 0.8 m limit. With
    // the body at 0 there are 2.5 m and the skin shows.
    EXPECT_LT(virtualCamera.PulledDistance(), 0.8F);
    EXPECT_TRUE(virtualCamera.IsHidingBody());
    EXPECT_FALSE(skin.IsEnabled());

    body.SetPosition({0, 0, 0});
    rig.app.Advance(1);
    EXPECT_FALSE(virtualCamera.IsHidingBody());
    EXPECT_TRUE(skin.IsEnabled());
    EXPECT_FALSE(hat.IsEnabled()) << "a part hidden by someone else stays hidden";

    // Another camera taking over shows the body it had hidden.
    body.SetPosition({0, 0, -2.2F});
    rig.app.Step();
    ASSERT_FALSE(skin.IsEnabled());
    virtualCamera.SetEnabled(false);
    // No step runs in between: disabling the camera itself must give the body back.
    EXPECT_TRUE(skin.IsEnabled());
}

/// Walks its object along +X at a steady speed.
class Walker final : public Component {
public:
    float speed = 3;

private:
    void OnUpdate() override { Object().SetPosition(Object().Position() + Vec3{speed * Time::Delta(), 0, 0}); }
};

TEST(CameraRig, ADampedCameraFollowsAMovingTargetWithoutJitterAtAnyFrameRate) {
    std::vector<float> lags;
    for (const float rate : {30.0F, 60.0F, 144.0F}) {
        Rig rig;
        rig.app.frameTime = 1 / rate;
        SceneObject& target = SceneObject::Create("target");
        target.Add<Walker>();
        VirtualCamera& virtualCamera = SceneObject::Create("follower").Add<VirtualCamera>();
        virtualCamera.follow = target;
        virtualCamera.distance = 3;
        virtualCamera.damping = 0.2F;
        // Two seconds are ten times the damping, enough for the lag to settle before speeds are
        // measured.
        rig.app.Advance(2);

        float lastX = rig.view.Position().x;
        float slowest = Infinity;
        float fastest = 0;
        for (int frame = 0; frame < int(rate); ++frame) {
            rig.app.Step();
            // Distance per frame times frames per second: with a constant lag the view moves at
            // the walker's 3 m/s, and jitter would push slowest and fastest apart.
            const float speed = (rig.view.Position().x - lastX) * rate;
            slowest = std::min(slowest, speed);
            fastest = std::max(fastest, speed);
            lastX = rig.view.Position().x;
        }
        EXPECT_NEAR(slowest, 3, 0.01F) << rate << " fps";
        EXPECT_NEAR(fastest, 3, 0.01F) << rate << " fps";
        lags.push_back(target.Position().x - rig.view.Position().x);
    }
    // The settled lag is speed times damping, 3 * 0.2 = 0.6 m, whatever the frame rate.
    EXPECT_NEAR(lags[0], lags[2], 0.05F);
    EXPECT_NEAR(lags[1], 0.6F, 0.05F);
}

/// Turns its object in the late update, as a character's look does.
class LateTurner final : public Component {
public:
    float yaw = 0;

private:
    void OnLateUpdate() override { Object().SetRotation(FromEuler({0, yaw += 10, 0})); }
};

TEST(CameraRig, TheViewTakesUpTurnsMadeInTheSameFramesLateUpdates) {
    Rig rig;
    SceneObject& target = SceneObject::Create("target");
    target.Add<LateTurner>();
    SceneObject::Create("follower").Add<VirtualCamera>().follow = target;
    for (int frame = 0; frame < 3; ++frame) {
        rig.app.Step();
        // The target turns 10 degrees in each late update, so a view placed before them would be
        // 10 degrees off.
        EXPECT_NEAR(DeltaAngle(rig.view.Yaw(), target.Yaw()), 0, 1e-3F) << frame;
    }
}

} // namespace
} // namespace Testing
