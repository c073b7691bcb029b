/*
 * Lets bots paint themselves from their surroundings and compares the painted colours with the
 * walls and floors placed around them. A painting job is spread over frames and counted globally,
 * so tests start it, step until the count is back at zero and then read the texture through the
 * posed mesh. Later tests check the parts by themselves: the dirt pattern, and how a ray hit
 * becomes a colour, first from a rendered picture and then from the material when that picture is
 * black. Most of them need an offscreen display, since the colours come from drawn pictures.
 */
#include "content/characters/ClayBody.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/ai/BotCamouflageConfig.h"
#include "game/ai/BotCamouflageHelper.h"
#include "game/hider/HiderTexturePainter.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"
#include "support/game/PaintableBody.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::HiderTexturePainter;
using Vantro::AI::BotCamouflageConfig;
using Vantro::AI::BotCamouflageHelper;

// Each colour is strong in a different channel, so a sample from the wrong surface falls far
// outside the tolerances used below.
constexpr Color Red{0.8F, 0.15F, 0.1F};
constexpr Color Blue{0.1F, 0.25F, 0.85F};
constexpr Color Green{0.2F, 0.7F, 0.3F};

/// Stands in for the bot's brain, which owns the painting job.
class BotBrain final : public Component {};

/// A clay figure on the bots' layer with its feet at the origin, facing +Z, and a painter on its body.
struct PaintableBot {
    SceneObject* root = nullptr;
    Content::ClayBody::Figure figure;

    // Leaves the bot inactive, so a test can move it, add a config or take its painter away before
    // anything on it starts.
    PaintableBot() {
        root = &SceneObject::CreateInactive("Bot");
        root->SetLayer(Layer::Bot);
        root->Add<BotBrain>();
        figure = Content::ClayBody::Build(*root, MakeMaterial({.shader = Shader::Clay}));
        figure.body->Add<HiderTexturePainter>();
    }

    void Activate() { root->SetActive(true); }
    void Paint(std::string_view pose = "Pose1") { BotCamouflageHelper::PaintBotFromEnvironment(*root, pose, 1); }
    HiderTexturePainter& Painter() const { return *figure.body->Get<HiderTexturePainter>(); }

    /// The mean painted colour of the body's triangles at chest height that face along `direction`.
    Color ColorFacing(Vec3 direction) const {
        Mesh posed;
        // Baked in the current pose, because the animated figure's triangles no longer face where
        // the unposed mesh has them.
        figure.renderer->Bake(posed);
        const Bitmap& pixels = Painter().PaintableTexture(0)->Pixels();
        Color sum{0, 0, 0, 0};
        int count = 0;
        // Looks two indices ahead, so an incomplete triangle at the end is left out.
        for (std::size_t t = 0; t + 2 < posed.indices.size(); t += 3) {
            const Vec3 a = posed.positions[posed.indices[t]];
            const Vec3 b = posed.positions[posed.indices[t + 1]];
            const Vec3 c = posed.positions[posed.indices[t + 2]];
            const Vec3 middle = (a + b + c) / 3.0F;
            const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
            // A dot product of 0.8 admits normals up to about 37 degrees off the direction. The
            // height band keeps out the head and the legs.
            if (middle.y < 1.0F || middle.y > 1.4F || glm::dot(normal, direction) < 0.8F)
                continue;
            // The centre of the triangle in the texture stays away from its edges, where
            // neighbouring patches could bleed in.
            const Vec2 uv =
                (posed.uvs[posed.indices[t]] + posed.uvs[posed.indices[t + 1]] + posed.uvs[posed.indices[t + 2]]) /
                3.0F;
            const Color texel = pixels.Sample(uv);
            sum = {sum.r + texel.r, sum.g + texel.g, sum.b + texel.b, 1};
            ++count;
        }
        // Asks for more than ten triangles, so the mean does not rest on a few stray texels.
        EXPECT_GT(count, 10) << "no triangles face that way";
        return {sum.r / float(count), sum.g / float(count), sum.b / float(count), 1};
    }
};

class BotSelfPainting : public testing::Test {
protected:
    /// A red wall ahead of the bot, a blue one behind it and a green floor.
    void BuildCorridor() {
        // At a thickness of 0.2 m the red and blue faces are 0.9 m before and behind the bot, and
        // the top of the floor is level with its feet.
        AddColoredWall({0, 1.5F, 1}, {4, 3, 0.2F}, Red);
        AddColoredWall({0, 1.5F, -1}, {4, 3, 0.2F}, Blue);
        AddColoredWall({0, -0.1F, 0}, {4, 0.2F, 4}, Green);
    }

    /// Steps until the painting job has ended; the number of frames it took.
    int FramesUntilDone(int limit = 20) {
        int frames = 0;
        // The limit turns a job that never ends into a failed check and not a hanging test.
        while (BotCamouflageHelper::ActivePaintingTasks() > 0 && frames < limit) {
            app.Step();
            ++frames;
        }
        return frames;
    }

    // Declared before the bot, whose constructor already creates scene objects and so needs a
    // running app.
    TestApp app{{.display = Display::Offscreen}};
    PaintableBot bot;
};

TEST_F(BotSelfPainting, PaintsEachSideTheColourOfWhatItFacesAFewSamplesAFrame) {
    BuildCorridor();
    bot.Activate();
    app.Step();

    bot.Paint();
    EXPECT_EQ(BotCamouflageHelper::ActivePaintingTasks(), 1) << "counted as soon as it starts";
    // Feet, chest and head each see both walls and the floor: the first frame takes one sample, each later one three.
    EXPECT_EQ(FramesUntilDone(), 3);
    EXPECT_EQ(BotCamouflageHelper::ActivePaintingTasks(), 0);

    EXPECT_THAT(bot.ColorFacing(Axis::Forward), IsNearColor(Red, 0.06F));
    EXPECT_THAT(bot.ColorFacing(-Axis::Forward), IsNearColor(Blue, 0.06F));
}

TEST_F(BotSelfPainting, EndsGreyWithNothingAroundAndWhenThePoseLooksOnlyWhereNothingIs) {
    struct Case {
        const char* what;
        bool withFloor;
        std::string_view pose;
        Color expected;
    };
    // With just the floor to see, even the chest facing forward turns green: a side that finds
    // nothing takes the colour found elsewhere. Grey remains when no ray finds anything at all.
    const std::vector<Case> cases{{"nothing around", false, "Pose1", BotCamouflageHelper::Grey},
                                  {"floor below", true, "Pose1", Green},
                                  {"floor, but the pose never looks down", true, "Pose3", BotCamouflageHelper::Grey}};
    // Each case far enough from the others that no ray reaches them.
    std::vector<std::unique_ptr<PaintableBot>> bots;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Bots stand at x = 20, 40 and 60, on floors 4 m wide.
        const Vec3 feet{20.0F * float(i + 1), 0, 0};
        if (cases[i].withFloor)
            AddColoredWall(feet - Vec3{0, 0.1F, 0}, {4, 0.2F, 4}, Green);
        auto& each = bots.emplace_back(std::make_unique<PaintableBot>());
        each->root->SetPosition(feet);
        // All three bots carry the same config, but it names Pose3 alone. The Pose1 cases
        // therefore keep looking down, and just the last one loses its view of the floor.
        each->root->Add<BotCamouflageConfig>().poseSettings = {{.poseName = "Pose3", .useDown = false}};
        each->Activate();
    }
    app.Step();
    // All jobs are started before any is waited for, so the shared count has to go up and down
    // correctly with several at once.
    for (std::size_t i = 0; i < cases.size(); ++i)
        bots[i]->Paint(cases[i].pose);
    FramesUntilDone();
    EXPECT_EQ(BotCamouflageHelper::ActivePaintingTasks(), 0);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_THAT(bots[i]->ColorFacing(Axis::Forward), IsNearColor(cases[i].expected, 0.03F)) << cases[i].what;
}

TEST_F(BotSelfPainting, GivesItsCountBackWhenTheBotOrItsSceneGoesMidJob) {
    BuildCorridor();
    bot.Activate();
    app.Step();
    bot.Paint();
    app.Step();
    // Makes sure that the job is really under way; the nine samples in this corridor need three
    // steps, and one has passed.
    ASSERT_EQ(BotCamouflageHelper::ActivePaintingTasks(), 1);
    bot.root->Destroy();
    app.Step(2);
    EXPECT_EQ(BotCamouflageHelper::ActivePaintingTasks(), 0);

    // Filled by the scene's builder, since constructing the bot creates its objects at once and
    // they have to belong to that scene.
    std::optional<PaintableBot> inScene;
    Scene::Get().SetSceneList({{"Corridor",
                                [&] {
                                    BuildCorridor();
                                    inScene.emplace();
                                    inScene->Activate();
                                }},
                               {"Empty", [] {}}});
    Scene::Get().Load(0);
    app.Step(2);
    inScene->Paint();
    app.Step();
    ASSERT_EQ(BotCamouflageHelper::ActivePaintingTasks(), 1);
    // This time the whole scene goes while the job is running, and nobody destroys the bot by
    // name.
    Scene::Get().Load(1);
    app.Step(2);
    EXPECT_EQ(BotCamouflageHelper::ActivePaintingTasks(), 0) << "a reload never leaves the loading window waiting";
}

TEST_F(BotSelfPainting, ASingleSetBoneFallsBackToTheSkeleton) {
    BuildCorridor();
    auto& config = bot.root->Add<BotCamouflageConfig>();
    // Sets one entry of the list and leaves the others empty. An incomplete list must not be used
    // as it is, and both sides of the body should come out as they do without a config.
    config.camouflageBones[2] = *bot.figure.animator->Bone(HumanBone::Head);
    bot.Activate();
    app.Step();
    bot.Paint();
    FramesUntilDone();
    EXPECT_THAT(bot.ColorFacing(Axis::Forward), IsNearColor(Red, 0.06F));
    EXPECT_THAT(bot.ColorFacing(-Axis::Forward), IsNearColor(Blue, 0.06F));
}

TEST_F(BotSelfPainting, WithoutAPainterGetsOneBesideItsBodysRenderer) {
    BuildCorridor();
    // Removed at once and not at the end of a frame, so no painter is left when the bot is
    // activated and painted.
    bot.figure.body->Get<HiderTexturePainter>()->DestroyImmediately();
    bot.Activate();
    app.Step();
    bot.Paint();
    FramesUntilDone();
    // Stops the test here if there is none, because reading the colour goes through the painter.
    ASSERT_NE(bot.figure.body->Get<HiderTexturePainter>(), nullptr);
    EXPECT_THAT(bot.ColorFacing(Axis::Forward), IsNearColor(Red, 0.06F));
}

TEST(BotDirtTint, DarkensInTwoLevelsOfPatches) {
    // Counts the distinct tints on a 64 by 64 grid. The map is sorted, so its first key is the
    // darkest tint and its last the brightest.
    std::map<float, int> seen;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ++seen[BotCamouflageHelper::GetQuantizedTint({float(x) / 64, float(y) / 64}, 0.2F)];
    ASSERT_EQ(seen.size(), 3U);
    // A strength of 0.2 gives 1 - 0.2 = 0.8 in the dark patches, half of that effect or 0.9 in the
    // lighter ones, and 1 where there is no dirt. At strength 0 all three fall together at 1.
    EXPECT_NEAR(seen.begin()->first, 0.8F, 1e-6F);
    EXPECT_NEAR(std::next(seen.begin())->first, 0.9F, 1e-6F);
    EXPECT_EQ(seen.rbegin()->first, 1);
    EXPECT_EQ(BotCamouflageHelper::GetQuantizedTint({0.3F, 0.7F}, 0), 1);
}

/// A ray from 1 m in front of `wall` straight at it, past anything on the bots' layer.
RayHit HitOn(const SceneObject& wall) {
    // The ray starts 1 m before the wall's centre and is 2 m long, so it meets the front face of a
    // 0.2 m thick wall after 0.9 m.
    const Vec3 target = wall.Position();
    const auto hit = Physics::Raycast({target - Vec3{0, 0, 1}, Axis::Forward}, 2,
                                      {.layers = LayerMask::AllExcept(Layer::Bot, Layer::IgnoreRaycast)});
    EXPECT_TRUE(hit.has_value());
    // The check above records a miss without ending the test, so an empty hit is returned in place
    // of reading a missing one.
    return hit.value_or(RayHit{});
}

TEST(SurfaceColorSampling, ReadsThePictureAndDarkensIt) {
    TestApp app{{.display = Display::Offscreen}};
    const Color color{0.2F, 0.5F, 0.8F};
    const SceneObject& wall = AddColoredWall({0, 1, 0}, {2, 2, 0.2F}, color);
    app.Step();
    const RayHit hit = HitOn(wall);
    EXPECT_THAT(BotCamouflageHelper::GetColorFromHit(hit, 1, nullptr), IsNearColor(color, 0.01F));
    // Each channel is raised to the power given: 0.2, 0.5 and 0.8 squared are 0.04, 0.25 and 0.64.
    // A power below one brightens instead, as the square roots that follow show.
    EXPECT_THAT(BotCamouflageHelper::GetColorFromHit(hit, 2, nullptr), IsNearColor(Color{0.04F, 0.25F, 0.64F}, 0.01F));
    EXPECT_THAT(BotCamouflageHelper::GetColorFromHit(hit, 0.5F, nullptr),
                IsNearColor(Color{std::sqrt(0.2F), std::sqrt(0.5F), std::sqrt(0.8F)}, 0.01F));
}

TEST(SurfaceColorSampling, LeavesThePaintingBotOutOfThePicture) {
    TestApp app{{.display = Display::Offscreen}};
    const SceneObject& wall = AddColoredWall({0, 1, 0}, {2, 2, 0.2F}, Blue);
    // A thin red panel about 6 cm before the wall's face. The ray passes it because of its layer
    // and hits the blue wall, but the picture taken of that spot still shows the panel.
    SceneObject& bot = AddColoredWall({0, 1, -0.17F}, {0.5F, 0.5F, 0.02F}, Red);
    bot.SetLayer(Layer::Bot);
    app.Step();
    const RayHit hit = HitOn(wall);
    EXPECT_THAT(BotCamouflageHelper::GetColorFromHit(hit, 1, nullptr), IsNearColor(Red, 0.01F)) << "others are seen";
    // Naming the bot hides it just while the picture is taken, so the wall behind it is read.
    EXPECT_THAT(BotCamouflageHelper::GetColorFromHit(hit, 1, &bot), IsNearColor(Blue, 0.01F));
    EXPECT_TRUE(bot.Get<MeshRenderer>()->IsEnabled()) << "shown again after the picture";
}

TEST(SurfaceColorSampling, ReadsTheMaterialWhenThePictureIsBlack) {
    TestApp app{{.display = Display::Offscreen}};
    const Color tint{0.2F, 0.4F, 0.6F};
    SceneObject& plain = AddColoredWall({0, 1, 0}, {2, 2, 0.2F}, tint);
    SceneObject& textured = AddColoredWall({5, 1, 0}, {2, 2, 0.2F}, tint);
    // White times the tint is the tint, so the texture adds no colour of its own to the expected
    // value.
    textured.Get<MeshRenderer>()->materials = {MakeMaterial(
        {.shader = Shader::Unlit, .color = tint, .texture = std::make_shared<Texture>(Bitmap(4, 4, Colors::White))})};
    // Has a collider but no renderer, so it can be hit and yet offers no material to read.
    SceneObject& bare = SceneObject::Create("Bare");
    bare.SetPosition({10, 1, 0});
    bare.Add<BoxCollider>(Vec3{2, 2, 0.2F});
    // Switched off, they draw nothing and the picture comes back black.
    plain.Get<MeshRenderer>()->SetEnabled(false);
    textured.Get<MeshRenderer>()->SetEnabled(false);
    app.Step();

    EXPECT_THAT(BotCamouflageHelper::GetColorFromHit(HitOn(plain), 1, nullptr), IsNearColor(tint, 1e-5F));
    // With a texture on the material the tint counts at 0.7: 0.2, 0.4 and 0.6 become 0.14, 0.28
    // and 0.42.
    EXPECT_THAT(BotCamouflageHelper::GetColorFromHit(HitOn(textured), 1, nullptr),
                IsNearColor(Color{0.14F, 0.28F, 0.42F}, 1e-3F));
    EXPECT_THAT(BotCamouflageHelper::GetColorFromHit(HitOn(bare), 2, nullptr),
                IsNearColor(BotCamouflageHelper::Grey, 1e-6F))
        << "grey, not darkened";
    // An empty hit names no surface at all and gets the same grey, again without the power of 2
    // applied.
    EXPECT_THAT(BotCamouflageHelper::GetColorFromHit(RayHit{}, 2, nullptr),
                IsNearColor(BotCamouflageHelper::Grey, 1e-6F));
}

} // namespace
} // namespace Testing
