#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DebugDraw.h"
#include "support/engine/RenderScene.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Testing::AddBox;

constexpr Int2 Size{320, 180};

class RenderTest : public testing::Test {
protected:
    Testing::TestApp app{{.display = Display::Offscreen, .size = Size}};

    static Camera& MakeCamera(Vec3 position, Vec3 target, std::string_view tag = Camera::MainTag) {
        SceneObject& object = SceneObject::Create("Camera");
        object.SetTag(std::string(tag));
        object.SetPosition(position);
        object.SetRotation(LookRotation(target - position));
        return object.Add<Camera>();
    }

    /// The colour on the screen where `point` of the world appears.
    static Color PixelAt(const Bitmap& frame, Vec3 point) {
        const Vec3 screen = Camera::Main()->WorldToScreenPoint(point);
        return Color::FromBytes(frame.At(int(screen.x), int(screen.y)));
    }

    static Bitmap Frame() { return Graphics::Get().ReadScreen({0, 0, Size.x, Size.y}); }

    static float Brightness(Color color) { return (color.r + color.g + color.b) / 3; }
};

TEST_F(RenderTest, LitCubeStandsAgainstTheSky) {
    Lighting& lighting = SceneObject::Create("Lighting").Add<Lighting>();
    const Color red = Color::Hex(0xE05040);
    AddBox({0, 0, 0}, Vec3{1}, {.shader = Shader::Lit, .color = red});
    MakeCamera({-2, 2, 2.5F}, {0, 0, 0});
    const Bitmap frame = Frame();
    EXPECT_TRUE(Graphics::Get().IsAvailable());

    // The sky fills the top of the picture, brighter near the horizon than at the zenith.
    const Color top = Color::FromBytes(frame.At(Size.x / 2, Size.y - 1));
    EXPECT_LT(RgbDistance(top, lighting.skyHorizon), RgbDistance(Colors::Black, lighting.skyHorizon) * 0.35F);
    // Each face is the cube's colour, lit most where it faces the sun, and keeps its hue.
    const Color upFace = PixelAt(frame, {0, 0.5F, 0});
    const Color awayFromSun = PixelAt(frame, {-0.5F, 0, 0});
    const Color alsoAway = PixelAt(frame, {0, 0, 0.5F});
    for (const Color& face : {upFace, awayFromSun, alsoAway}) {
        EXPECT_GT(face.r, face.g * 1.8F);
        EXPECT_GT(face.r, face.b * 1.8F);
    }
    EXPECT_GT(Brightness(upFace), Brightness(awayFromSun) + 0.1F);
    // Faces the sun cannot reach still get the ambient light.
    EXPECT_GT(Brightness(awayFromSun), Brightness(red) * 0.5F);
    EXPECT_EQ(Graphics::Get().DrawCallCount(), 2); // the cube and the sky
}

TEST_F(RenderTest, UnlitTextureColourReadsBackExactly) {
    const Color32 painted{201, 117, 43, 255};
    auto texture = std::make_shared<Texture>(Bitmap(4, 4, Color::FromBytes(painted)));
    AddBox({0, 0, 2}, {4, 4, 0.1F}, {.shader = Shader::Unlit, .texture = texture});
    MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Frame().At(Size.x / 2, Size.y / 2), painted);

    // Only the changed rectangle goes to the GPU again, and the picture follows the texture's content.
    texture->Edit({0, 0, 4, 4}).pixels.assign(16, Color32{12, 240, 99, 255});
    app.Step();
    EXPECT_EQ(Frame().At(Size.x / 2, Size.y / 2), (Color32{12, 240, 99, 255}));
}

TEST_F(RenderTest, ClayStaysNearItsColourInSunAndShade) {
    SceneObject::Create("Lighting").Add<Lighting>();
    const Color clay = Color::Hex(0xC08040);
    SceneObject& ball = SceneObject::Create("Ball");
    ball.SetLocalScale(Vec3{2});
    ball.Add<MeshRenderer>(Primitives::Sphere(), MakeMaterial({.shader = Shader::Clay, .color = clay}));
    MakeCamera({0, 0, -4}, {0, 0, 0});
    const Bitmap frame = Frame();
    for (const Vec3& direction : {Vec3{0, 1, -1}, Vec3{0, -1, -1}, Vec3{1, 0, -1}, Vec3{-1, 0, -1}, Vec3{0, 0, -1}}) {
        const Vec3 point = glm::normalize(direction) * 0.97F;
        const Color seen = PixelAt(frame, point);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR((&seen.r)[channel], (&clay.r)[channel], (&clay.r)[channel] * 0.06F + 1.F / 255)
                << "at " << point.x << ", " << point.y;
    }
}

TEST_F(RenderTest, BlendedShadersShowWhatLiesBehindThem) {
    SceneObject::Create("Lighting").Add<Lighting>();
    MakeCamera({0, 0, 0}, {0, 0, 1}).clearColor = Colors::Black;
    AddBox({0, 0, 8}, {20, 20, 0.1F}, {.shader = Shader::Unlit, .color = Colors::Green});
    // Glass seen face on: mostly clear.
    AddBox({-2, 0, 4}, {1.5F, 1.5F, 0.05F}, {.shader = Shader::Glass, .color = Colors::White});
    // A sprite seen from behind, half transparent: two-sided and blended.
    SceneObject& sprite = SceneObject::Create("Sprite");
    sprite.SetPosition({2, 0, 4});
    sprite.Add<MeshRenderer>(Primitives::Quad(),
                             MakeMaterial({.shader = Shader::Sprite, .color = Colors::Red.WithAlpha(0.5F)}));
    // X-ray behind a wall still shows.
    AddBox({0, 2, 6}, Vec3{1}, {.shader = Shader::XRay, .color = Colors::Blue});
    AddBox({0, 2, 5}, {3, 1.5F, 0.1F}, {.shader = Shader::Unlit, .color = Colors::White});
    const Bitmap frame = Frame();

    const Color glass = PixelAt(frame, {-2, 0, 4});
    EXPECT_GT(glass.g, 0.6F);
    EXPECT_LT(glass.r, 0.4F);
    const Color blended = PixelAt(frame, {2, 0, 4});
    EXPECT_NEAR(blended.r, 0.5F, 0.03F);
    EXPECT_NEAR(blended.g, 0.5F, 0.03F);
    const Color xray = PixelAt(frame, {0, 2, 5});
    EXPECT_GT(xray.b, xray.r + 0.3F);
}

TEST_F(RenderTest, ShadowsAndOcclusionDarkenTheFloor) {
    SceneObject::Create("Lighting").Add<Lighting>();
    const Color floorColor = Color::Hex(0xE0E0E0);
    AddBox({0, -0.5F, 0}, {20, 1, 20}, {.shader = Shader::SolidScenery, .color = floorColor});
    AddBox({0, 1.5F, 0}, {2, 0.2F, 2}, {.shader = Shader::Scenery, .color = floorColor});
    AddBox({-4, 1.5F, 3}, {0.5F, 3, 6}, {.shader = Shader::Scenery, .color = floorColor});
    MakeCamera({0, 6, -6}, {0, 0, 0});
    const Bitmap frame = Frame();
    const float open = Brightness(PixelAt(frame, {3, 0, -2}));
    // Straight below the slab, its shadow falls a little along the sun's way; the wall's foot is a corner.
    const float shaded = Brightness(PixelAt(frame, {-0.6F, 0, 0.6F}));
    const float corner = Brightness(PixelAt(frame, {-3.7F, 0, 1}));
    EXPECT_LT(shaded, open - 0.1F);
    EXPECT_LT(corner, open - 0.04F);
    EXPECT_GT(corner, open * 0.5F); // darker, not black
}

TEST_F(RenderTest, BakesTheLightingOnceUnlessTheSceneryMoves) {
    app.App().drawsFrames = true;
    SceneObject::Create("Lighting").Add<Lighting>();
    MeshRenderer& wall = AddBox({0, 1, 4}, {4, 2, 0.2F}, {.shader = Shader::Scenery});
    MeshRenderer& mover = AddBox({0, 0.5F, 2}, Vec3{1}, {.shader = Shader::Lit});
    MakeCamera({0, 1, -3}, {0, 1, 0});
    app.Step(3);
    EXPECT_EQ(Graphics::Get().LightingBakeCount(), 1);
    mover.Object().SetPosition({1, 0.5F, 2});
    Camera::Main()->Render({8, 8}); // an off-screen view uses the same bake
    app.Step(3);
    EXPECT_EQ(Graphics::Get().LightingBakeCount(), 1);
    wall.Object().SetPosition({0, 1, 5});
    app.Step(3);
    EXPECT_EQ(Graphics::Get().LightingBakeCount(), 2);
}

TEST_F(RenderTest, CutoutOpensSceneryBetweenTheCameraAndItsCentre) {
    const Color behind = Colors::Green;
    AddBox({0, 0, 6}, {10, 10, 0.1F}, {.shader = Shader::Unlit, .color = behind});
    MeshRenderer& wall = AddBox({0, 0, 3}, {10, 10, 0.1F}, {.shader = Shader::Scenery, .color = Colors::Red});
    MakeCamera({0, 0, 0}, {0, 0, 1});
    Graphics& graphics = Graphics::Get();
    graphics.SetGlobal(ShaderGlobal::CutoutCenter, Vec4{0, 0, 6, 0});
    graphics.SetGlobal(ShaderGlobal::CutoutRadius, Vec4{1, 0, 0, 0});
    const Color32 center = Frame().At(Size.x / 2, Size.y / 2);
    EXPECT_EQ(center, behind.ToBytes());
    EXPECT_GT(Frame().At(5, 5).r, 100); // the rest of the wall stands

    // Floors and shells keep closed, and an off-screen view sees the world as it is.
    EXPECT_GT(Camera::Main()->Render({16, 16}).At(8, 8).r, 100);
    wall.materials[0] = MakeMaterial({.shader = Shader::SolidScenery, .color = Colors::Red});
    app.Step();
    EXPECT_GT(Frame().At(Size.x / 2, Size.y / 2).r, 100);
}

// The hole shows the floor where the cut box stands as lit as if the box were not there: the box's contact darkness
// and shadow would otherwise show as a dark patch under nothing.
TEST_F(RenderTest, ThroughTheCutoutTheFloorUnderAnOpenedPropIsLitAsIfItWereGone) {
    SceneObject::Create("Lighting").Add<Lighting>();
    AddBox({0, -0.05F, 4}, {12, 0.1F, 14}, {.shader = Shader::SolidScenery, .color = Color::Hex(0xD0A070)});
    MeshRenderer& box = AddBox({0, 0.5F, 3}, Vec3{1.2F}, {.shader = Shader::Scenery, .color = Colors::Red});
    MakeCamera({0, 2, 0}, {0, 0.5F, 6});
    Graphics& graphics = Graphics::Get();
    graphics.SetGlobal(ShaderGlobal::CutoutCenter, Vec4{0, 0.5F, 6, 0});
    graphics.SetGlobal(ShaderGlobal::CutoutRadius, Vec4{1.5F, 0, 0, 0});
    const Vec3 underTheBox{0, 0, 3.1F};
    app.Step(2);
    const Color throughTheHole = PixelAt(Frame(), underTheBox);
    EXPECT_GT(throughTheHole.g, throughTheHole.r * 0.5F) << "the floor, not the red box";

    box.Object().SetActive(false);
    app.Step(3);
    const Color withoutTheBox = PixelAt(Frame(), underTheBox);
    EXPECT_NEAR(Brightness(throughTheHole), Brightness(withoutTheBox), 0.03F);
}

/// Renders its camera from inside an update, as the colour samplers do.
class SamplesInUpdate final : public Component {
public:
    Camera* camera = nullptr;
    Bitmap sample;

    void OnUpdate() override { sample = camera->Render({8, 8}); }
};

TEST_F(RenderTest, OffscreenCameraRendersMidUpdateWithoutCulledLayers) {
    SceneObject::Create("Lighting").Add<Lighting>();
    MeshRenderer& player = AddBox({0, 0, 3}, {2, 2, 0.2F}, {.shader = Shader::Unlit, .color = Colors::Blue});
    player.Object().SetLayer(Layer::Player);
    AddBox({0, 0, 6}, {20, 20, 0.2F}, {.shader = Shader::Unlit, .color = Colors::Yellow});
    MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera& sampler = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
    sampler.cullingMask = LayerMask::AllExcept(Layer::Player);
    sampler.fieldOfView = 10;
    sampler.SetEnabled(false); // a disabled camera renders on demand just the same
    SamplesInUpdate& probe = SceneObject::Create("Probe").Add<SamplesInUpdate>();
    probe.camera = &sampler;

    app.Step();
    ASSERT_EQ(probe.sample.width, 8);
    EXPECT_EQ(probe.sample.At(4, 4), Colors::Yellow.ToBytes());
    // The main view is not disturbed by the sample taken during its frame.
    EXPECT_EQ(Frame().At(Size.x / 2, Size.y / 2), Colors::Blue.ToBytes());
    // Pictures of several sizes, taken in turn, each come out whole.
    for (const int side : {16, 8, 32, 64, 128, 24, 16}) {
        const Bitmap picture = sampler.Render({side, side / 2});
        ASSERT_EQ(picture.width, side);
        ASSERT_EQ(picture.height, side / 2);
        EXPECT_EQ(picture.At(side - 1, side / 2 - 1), Colors::Yellow.ToBytes()) << side;
    }
}

/// Reads the screen in its update, then moves a box into view.
class ReadsThenMoves final : public Component {
public:
    SceneObject* box = nullptr;
    Bitmap early;

protected:
    void OnUpdate() override {
        if (!early.pixels.empty())
            return;
        early = Graphics::Get().ReadScreen({0, 0, Size.x, Size.y});
        box->SetPosition({0, 0, 3});
    }
};

TEST_F(RenderTest, AReadInTheUpdateDoesNotFreezeWhatTheFrameShows) {
    app.App().drawsFrames = true;
    MakeCamera({0, 0, 0}, {0, 0, 1}).clearColor = Colors::Black;
    MeshRenderer& box = AddBox({0, 50, 3}, Vec3{2}, {.shader = Shader::Unlit, .color = Colors::Green});
    ReadsThenMoves& reader = SceneObject::Create("Reader").Add<ReadsThenMoves>();
    reader.box = &box.Object();
    std::optional<Bitmap> shown;
    Graphics::Get().RequestScreenPixels({0, 0, Size.x, Size.y}, [&](const Bitmap& pixels) { shown = pixels; });
    app.Step(2);
    EXPECT_EQ(reader.early.At(Size.x / 2, Size.y / 2), Colors::Black.ToBytes());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->At(Size.x / 2, Size.y / 2), Colors::Green.ToBytes());
}

TEST_F(RenderTest, AsynchronousReadBackArrivesAtTheStartOfTheNextFrame) {
    MakeCamera({0, 0, 0}, {0, 0, 1}).clearColor = Colors::Magenta;
    std::optional<Bitmap> delivered;
    std::uint64_t deliveredInFrame = 0;
    Graphics::Get().RequestScreenPixels({-10, -10, 30, 20}, [&](const Bitmap& pixels) {
        delivered = pixels;
        deliveredInFrame = Time::Frame();
    });
    app.Step();
    EXPECT_FALSE(delivered);
    app.Step();
    ASSERT_TRUE(delivered);
    EXPECT_EQ(deliveredInFrame, 2U);
    // The area is cut to the screen.
    EXPECT_EQ(delivered->width, 20);
    EXPECT_EQ(delivered->height, 10);
    EXPECT_EQ(delivered->At(19, 9), Colors::Magenta.ToBytes());
}

TEST_F(RenderTest, ScreenOverlaysDrawOnTopWithinTheirClipAndWorldOverlaysHideBehindWalls) {
    AddBox({0, 0, 3}, {10, 10, 0.1F}, {.shader = Shader::Unlit, .color = Colors::Blue});
    MakeCamera({0, 0, 0}, {0, 0, 1});
    const Subscription overlays = Graphics::Get().OnCollectOverlays.Subscribe([](FrameOverlays& frame) {
        const Color32 white{255, 255, 255, 255};
        const Color32 red{255, 0, 0, 255};
        frame.screen.vertices = {
            {{0, 0, 0}, {}, white}, {{100, 0, 0}, {}, white}, {{100, 100, 0}, {}, white}, {{0, 100, 0}, {}, white}};
        frame.screen.indices = {0, 1, 2, 0, 2, 3};
        frame.screen.batches = {{nullptr, 0, 6, PixelRect{0, 0, 50, 100}}};
        // A quad in front of the wall, and one behind it.
        frame.world.vertices = {{{-1, -1, 2}, {}, red}, {{-1, 1, 2}, {}, red}, {{0, 1, 2}, {}, red},
                                {{0, -1, 2}, {}, red},  {{0, -1, 4}, {}, red}, {{0, 1, 4}, {}, red},
                                {{1, 1, 4}, {}, red},   {{1, -1, 4}, {}, red}};
        frame.world.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    });
    const Bitmap frame = Frame();
    EXPECT_EQ(frame.At(10, 10), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(frame.At(80, 10), Colors::Blue.ToBytes());
    EXPECT_EQ(PixelAt(frame, {-0.5F, 0, 2}).ToBytes(), Colors::Red.ToBytes());
    EXPECT_EQ(PixelAt(frame, {0.5F, 0, 4}).ToBytes(), Colors::Blue.ToBytes());
}

TEST_F(RenderTest, SkinnedMeshesAreDrawnInTheirPresentPose) {
    MakeCamera({0, 0, 0}, {0, 0, 1}).clearColor = Colors::Black;
    SceneObject& body = SceneObject::Create("Body");
    SceneObject& bone = body.AddChild("Bone", {0, 0, 3});
    SkinnedMeshRenderer& skin = body.Add<SkinnedMeshRenderer>();
    auto mesh = std::make_shared<Mesh>(*Primitives::Quad());
    mesh->boneWeights.assign(mesh->positions.size(), BoneWeights{});
    mesh->bindPoses = {Mat4{1}};
    skin.mesh = mesh;
    skin.bones = {bone};
    // The quad faces +Z, away from the camera: turned round, it shows its front.
    bone.SetLocalRotation(AngleAxis(180, Axis::Up));
    skin.materials = {MakeMaterial({.shader = Shader::Unlit, .color = Colors::Red})};
    EXPECT_EQ(Frame().At(Size.x / 2, Size.y / 2), Colors::Red.ToBytes());
    bone.SetLocalPosition({3, 0, 3});
    app.Step();
    EXPECT_EQ(Frame().At(Size.x / 2, Size.y / 2), Colors::Black.ToBytes());
    EXPECT_EQ(PixelAt(Frame(), {3, 0, 3}).ToBytes(), Colors::Red.ToBytes());
}

/// Previews a box where a collider would go.
class BoxPreview final : public Component {
protected:
    void OnDrawSelected(DebugDraw& draw) override {
        draw.color = Colors::Yellow;
        draw.matrix = Compose({0, 0, 2});
        draw.Cube({}, Vec3{1}, DebugDraw::Style::Filled);
        draw.Line({-1, 0, 0}, {1, 0, 0});
    }
};

TEST_F(RenderTest, DrawsPreviewsOfTheSelectedObjectOnly) {
    MakeCamera({0, 0, 0}, {0, 0, 1}).clearColor = Colors::Black;
    SceneObject& object = SceneObject::Create("Collider");
    object.Add<BoxPreview>();
    EXPECT_EQ(Frame().At(Size.x / 2, Size.y / 2), Colors::Black.ToBytes());
    Scene::Get().selected = object;
    app.Step();
    const Color32 seen = Frame().At(Size.x / 2, Size.y / 2);
    EXPECT_GT(seen.r, 60);
    EXPECT_LT(seen.b, 10);
}

TEST_F(RenderTest, CullsWhatTheCameraCannotSee) {
    for (int i = 0; i < 10; ++i)
        AddBox({float(i), 0, 5}, Vec3{0.5F}, {.shader = Shader::Unlit});
    for (int i = 0; i < 10; ++i)
        AddBox({float(i), 0, -5}, Vec3{0.5F}, {.shader = Shader::Unlit});
    Camera& camera = MakeCamera({4.5F, 0, 0}, {4.5F, 0, 1});
    camera.clearColor = Colors::Black;
    Frame();
    EXPECT_EQ(Graphics::Get().DrawCallCount(), 10);
    camera.cullingMask = LayerMask::AllExcept(Layer::Level);
    app.Step();
    Frame();
    EXPECT_EQ(Graphics::Get().DrawCallCount(), 0);
}

// Two rooms side by side: from inside one, what lies wholly in the other is left out; from outside both, nothing is.
TEST_F(RenderTest, LeavesOutWhatIsWalledOffInAnotherRoom) {
    const Bounds near{{-2, -1, 1}, {2, 1, 4}};
    const Bounds far{{-2, -1, 5}, {2, 1, 9}};
    SceneObject::Create("Lighting").Add<Lighting>().regions = {near, far};
    AddBox({0, 0, 3}, Vec3{0.5F}, {.shader = Shader::Unlit});
    AddBox({0.5F, 0, 7}, Vec3{0.5F}, {.shader = Shader::Unlit});
    // Across the wall between the rooms, so in neither wholly.
    AddBox({-1, 0, 5}, Vec3{0.5F}, {.shader = Shader::Unlit});
    Camera& camera = MakeCamera({0, 0, 1.5F}, {0, 0, 9});
    camera.clearColor = Colors::Black;
    const auto drawsFrom = [&](Vec3 eye) {
        camera.Object().SetPosition(eye);
        app.Step();
        Frame();
        return Graphics::Get().DrawCallCount();
    };
    EXPECT_EQ(drawsFrom({0, 0, 1.5F}), 2);
    EXPECT_EQ(drawsFrom({0, 0, -3}), 3);
    // An off-screen camera in the far room, as a colour sampler would be, leaves out the near room's box.
    SceneObject& probe = SceneObject::Create("Probe");
    probe.SetPosition({0, 0, 8.5F});
    probe.SetRotation(LookRotation({0, 0, -1}));
    Camera& sampler = probe.Add<Camera>();
    sampler.clearColor = Colors::Black;
    sampler.SetEnabled(false);
    const Bitmap picture = sampler.Render({64, 64});
    const Color32 middle = picture.At(32, 32);
    EXPECT_EQ(middle.r + middle.g + middle.b, 0);
}

// Broken meshes, overlays and sizes are drawn as far as they make sense, and never read out of bounds.
TEST_F(RenderTest, DrawsWhatMakesSenseOfBrokenInput) {
    MakeCamera({0, 0, 0}, {0, 0, 1}).clearColor = Colors::Black;
    auto broken = std::make_shared<Mesh>();
    broken->positions = {{-1, -1, 3}, {-1, 1, 3}, {1, 1, 3}};
    broken->indices = {0, 1, 2, 0, 7, 900};          // no normals, no uvs, and indices past the end
    broken->subMeshes = {{0, 3}, {3, 3}, {600, 10}}; // and a slot past the indices
    SceneObject& object = SceneObject::Create("Broken");
    MeshRenderer& renderer = object.Add<MeshRenderer>(broken, MakeMaterial({.shader = Shader::Unlit}));
    renderer.materials.push_back(nullptr);
    renderer.materials.push_back(MakeMaterial({.shader = Shader::Lit}));
    renderer.materials.push_back(
        MakeMaterial({.shader = Shader::Unlit, .texture = std::make_shared<Texture>(Bitmap{})}));
    const Subscription overlays = Graphics::Get().OnCollectOverlays.Subscribe([](FrameOverlays& frame) {
        frame.screen.vertices = {{{0, 0, 0}, {}, {}}};
        frame.screen.indices = {0, 5, 9};
        frame.screen.batches = {{nullptr, 2, 100, std::nullopt}, {nullptr, 0, 3, PixelRect{0, 0, 0, 0}}};
    });
    EXPECT_EQ(PixelAt(Frame(), {-0.5F, 0.5F, 3}).ToBytes(), Colors::White.ToBytes());

    EXPECT_EQ(Camera::Main()->Render({0, -4}).width, 1);
    EXPECT_TRUE(Camera::Main()->Render({1 << 20, 4}).pixels.empty());
    const std::vector<std::string> errors = app.TakeLog(Log::Level::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("Camera \"Camera\" cannot render 1048576x4"), std::string::npos) << errors[0];
}

TEST_F(RenderTest, SurvivesResizingToOnePixelAndBack) {
    AddBox({0, 0, 3}, {10, 10, 0.1F}, {.shader = Shader::Unlit, .color = Colors::Blue});
    MakeCamera({0, 0, 0}, {0, 0, 1});
    Screen::Get().size = {1, 1};
    app.Step();
    const Bitmap tiny = Graphics::Get().ReadScreen({0, 0, 100, 100});
    ASSERT_EQ(tiny.width, 1);
    EXPECT_EQ(tiny.At(0, 0), Colors::Blue.ToBytes());
    Screen::Get().size = Size;
    app.Step();
    const Bitmap back = Frame();
    EXPECT_EQ(back.width, Size.x);
    EXPECT_EQ(back.At(Size.x - 1, Size.y - 1), Colors::Blue.ToBytes());
}

} // namespace
