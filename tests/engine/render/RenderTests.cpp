#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

class RenderTest : public testing::Test {
protected:
    Testing::TestApp app{{.display = Display::Offscreen, .size = {320, 180}}};

    Camera& MakeCamera(Vec3 position, Vec3 target) {
        SceneObject& object = SceneObject::Create("Camera");
        object.SetTag(std::string(Camera::MainTag));
        object.SetPosition(position);
        object.SetRotation(LookRotation(target - position));
        return object.Add<Camera>();
    }

    MeshRenderer& MakeBox(Vec3 position, Vec3 size, Material material, std::string name = "Box") {
        SceneObject& object = SceneObject::Create(std::move(name));
        object.SetPosition(position);
        object.SetLocalScale(size);
        return object.Add<MeshRenderer>(Primitives::Cube(), MakeMaterial(std::move(material)));
    }
};

TEST_F(RenderTest, LitCubeStandsAgainstTheSky) {
    SceneObject::Create("Lighting").Add<Lighting>();
    MakeBox({0, -0.5F, 0}, {10, 1, 10}, {.shader = Shader::SolidScenery, .color = Color::Hex(0x88CC66)}, "Floor");
    MakeBox({0, 0.5F, 0}, {1, 1, 1}, {.shader = Shader::Scenery, .color = Color::Hex(0xE05040)});
    MakeCamera({2.5F, 2.5F, -3.5F}, {0, 0.3F, 0});
    const Bitmap frame = Graphics::Get().ReadScreen({0, 0, 320, 180});
    frame.SavePng("/tmp/r/lit.png");
    EXPECT_GT(Graphics::Get().DrawCallCount(), 0);
}

} // namespace
