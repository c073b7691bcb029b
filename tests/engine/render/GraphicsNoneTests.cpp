/*
 * Runs frames with no display and checks that the steps around drawing still happen: subscribers
 * are called, pixel requests are answered and cameras render to bitmaps. As nothing can be drawn,
 * the pixels come from the camera's clear colour alone.
 */
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// Without a display the frame still runs its every step, and read-backs give the background.
TEST(GraphicsWithoutDisplayTest, RunsFramesAndReadsTheBackground) {
    Testing::TestApp app;
    Graphics& graphics = Graphics::Get();
    EXPECT_FALSE(graphics.IsAvailable());

    int beforeRender = 0;
    const Subscription counting = graphics.OnBeforeRender.Subscribe([&] { ++beforeRender; });
    SceneObject& cameraObject = SceneObject::Create("Camera");
    cameraObject.SetTag(std::string(Camera::MainTag));
    Camera& camera = cameraObject.Add<Camera>();
    camera.clearColor = Colors::Green;
    EXPECT_EQ(Camera::Main(), &camera);

    // Stays unset until the callback runs, which tells an answer that never came from one with the
    // wrong colour.
    std::optional<Bitmap> delivered;
    graphics.RequestScreenPixels({0, 0, 4, 4}, [&](const Bitmap& pixels) { delivered = pixels; });
    app.Step(3);
    EXPECT_EQ(beforeRender, 3);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->width, 4);
    EXPECT_EQ(delivered->At(3, 3), Colors::Green.ToBytes());
    // The far corner of a bitmap 2 wide and 3 high, so a swapped width and height would show.
    EXPECT_EQ(camera.Render({2, 3}).At(1, 2), Colors::Green.ToBytes());
    EXPECT_EQ(graphics.DrawCallCount(), 0);

    cameraObject.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(GraphicsWithoutDisplayTest, KeepsGlobals) {
    Testing::TestApp app;
    Graphics::Get().SetGlobal(ShaderGlobal::CutoutRadius, Vec4{2, 0, 0, 0});
    EXPECT_EQ(Graphics::Get().Global(ShaderGlobal::CutoutRadius).x, 2);
    // A global that was never set reads as zero rather than failing.
    EXPECT_EQ(Graphics::Get().Global("_Unset"), Vec4{});
}

} // namespace
