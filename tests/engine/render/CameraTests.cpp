/*
 * Checks that a camera's conversions between world, viewport and screen agree with each other, and
 * which camera counts as the main one. Each `CameraTest` runs twice, its bool parameter choosing
 * the projection, on an 800 by 450 screen without a window.
 */
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

class CameraTest : public testing::TestWithParam<bool> {
protected:
    Testing::TestApp app{{.size = {800, 450}}};

    // The camera is moved and turned about two axes, so that a swapped axis or a wrong sign cannot
    // cancel out. Setting `orthographicSize` is what makes it orthographic.
    Camera& MakeCamera() {
        SceneObject& object = SceneObject::Create("Camera");
        object.SetTag(std::string(Camera::MainTag));
        object.SetPosition({1, 2, -3});
        object.SetRotation(FromEuler({20, 30, 0}));
        object.SetLocalScale({2, 3, 4}); // scale on the object must not bend the view
        Camera& camera = object.Add<Camera>();
        if (GetParam())
            camera.orthographicSize = 4;
        return camera;
    }
};

// Whether perspective or orthographic: a point goes to the screen and its ray comes back through it.
TEST_P(CameraTest, RaysAndScreenPointsRoundTrip) {
    const Camera& camera = MakeCamera();
    const Vec3 forward = camera.Object().Forward();

    // A point straight ahead lands mid-screen, at half of 800 by 450. Its z is the distance along
    // the view in world units, here 10, not a depth from 0 to 1.
    const Vec3 center = camera.WorldToScreenPoint(camera.Object().Position() + forward * 10.F);
    EXPECT_NEAR(center.x, 400, 1e-2F);
    EXPECT_NEAR(center.y, 225, 1e-2F);
    EXPECT_NEAR(center.z, 10, 1e-4F);

    for (const Vec3& point : {Vec3{2, 1, 5}, Vec3{-1, 3, 4}, Vec3{4, 2.5F, 10}}) {
        const Vec3 screen = camera.WorldToScreenPoint(point);
        const Ray ray = camera.ScreenPointToRay(Vec2{screen});
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5F);
        // The point of the ray nearest to the original. The dot product is the distance along the
        // ray only because the direction has unit length, as checked above.
        const Vec3 closest = ray.At(glm::dot(point - ray.origin, ray.direction));
        EXPECT_LT(glm::distance(closest, point), 1e-3F) << point.x << ", " << point.y << ", " << point.z;
    }
    // The bottom left of the screen is the viewport's origin, and up on the screen is up in the view.
    const Ray low = camera.ViewportPointToRay({0.5F, 0});
    const Ray high = camera.ViewportPointToRay({0.5F, 1});
    // Compared some way along the rays, because in perspective their origins may nearly coincide.
    EXPECT_GT(glm::dot(high.At(5) - low.At(5), camera.Object().Up()), 0);
    const Ray left = camera.ViewportPointToRay({0, 0.5F});
    const Ray right = camera.ViewportPointToRay({1, 0.5F});
    EXPECT_GT(glm::dot(right.At(5) - left.At(5), camera.Object().Right()), 0);
    EXPECT_GT(glm::dot(camera.ScreenPointToRay({400, 225}).direction, forward), 0.9999F);
}

TEST_P(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    const Camera& camera = MakeCamera();
    EXPECT_LT(camera.WorldToScreenPoint(camera.Object().Position() - camera.Object().Forward() * 5.F).z, 0);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraMainTest, IsTheEnabledCameraTaggedMain) {
    Testing::TestApp app;
    SceneObject& other = SceneObject::Create("Other");
    // Enabled but without the tag, so it must not be picked.
    other.Add<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneObject& main = SceneObject::Create("Main");
    main.SetTag(std::string(Camera::MainTag));
    Camera& camera = main.Add<Camera>();
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Switched on again first, so that the null at the end can only come from the destruction.
    camera.SetEnabled(true);
    main.Destroy();
    app.Step();
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
