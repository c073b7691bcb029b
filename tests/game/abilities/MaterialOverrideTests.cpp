/*
 * Dresses a small object tree in other materials and checks that the original ones come back. Each
 * test builds a body with a torso, a switched-off head and a spark effect, lays one or more
 * overrides over its root and ends them by scope, by release or after a move. Overlapping
 * overrides act as a stack in which the newest one still held decides what shows. The material
 * pointers themselves are compared, so an equal copy would not pass.
 */
#include "engine/render/ParticleRenderer.h"
#include "game/abilities/MaterialOverride.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>

namespace Testing {
namespace {

using Vantro::Abilities::MaterialOverride;

/// A body of two renderers, one with two slots, and a spark effect, under one root.
struct Body {
    Body() {
        SceneObject& root = SceneObject::Create("Body");
        SceneObject& torso = root.AddChild("Torso");
        torsoRenderer = &torso.Add<MeshRenderer>(Primitives::Cube(), painted);
        // Gives the torso two different slots, so a restore that wrote one material into both
        // would be noticed.
        torsoRenderer->materials.push_back(trim);
        SceneObject& head = root.AddChild("Head");
        // Inactive on purpose: an override that walked active objects alone would miss the head.
        head.SetActive(false);
        headRenderer = &head.Add<MeshRenderer>(Primitives::Sphere(), painted);
        sparks = &root.AddChild("Sparks").Add<ParticleRenderer>();
        sparks->materials = {trim};
        // The local reference hides the member of the same name, hence the explicit this.
        this->root = &root;
    }

    static bool Wears(const Renderer& renderer, const MaterialPtr& material) {
        // True for a renderer without slots as well, so it tells something just for renderers that
        // have materials.
        return std::ranges::all_of(renderer.materials, [&](const MaterialPtr& slot) { return slot == material; });
    }

    MaterialPtr painted = MakeMaterial({.shader = Shader::Clay});
    MaterialPtr trim = MakeMaterial({.shader = Shader::Lit});
    SceneObject* root = nullptr;
    MeshRenderer* torsoRenderer = nullptr;
    MeshRenderer* headRenderer = nullptr;
    ParticleRenderer* sparks = nullptr;
};

TEST(MaterialOverride, DressesEverySlotOfEveryRendererButEffectsAndGivesTheVeryMaterialsBack) {
    TestApp app;
    Body body;
    const MaterialPtr clear = MakeMaterial({.shader = Shader::Glass});
    {
        // Held for this block; its destructor restores the materials before the checks that follow
        // the closing brace.
        const MaterialOverride invisible{*body.root, clear};
        EXPECT_THAT(body.torsoRenderer->materials, testing::ElementsAre(clear, clear));
        EXPECT_TRUE(Body::Wears(*body.headRenderer, clear)) << "switched-off parts vanish too";
        EXPECT_THAT(body.sparks->materials, testing::ElementsAre(body.trim));
    }
    EXPECT_THAT(body.torsoRenderer->materials, testing::ElementsAre(body.painted, body.trim));
    EXPECT_THAT(body.headRenderer->materials, testing::ElementsAre(body.painted));
    EXPECT_FALSE(MaterialOverride::IsOverridden(*body.torsoRenderer));
}

TEST(MaterialOverride, TheNewestHeldShowsAndTheBodyComesBackWhicheverOrderTheyEnd) {
    TestApp app;
    // Each row: the order in which three overlapping overrides are released.
    constexpr std::array<std::array<int, 3>, 4> Orders{{{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}}};
    for (const auto& order : Orders) {
        Body body;
        const std::array looks{MakeMaterial({.shader = Shader::Glass}), MakeMaterial({.shader = Shader::XRay}),
                               MakeMaterial({.shader = Shader::Unlit})};
        std::array<MaterialOverride, 3> held;
        // Applied in ascending order, so a higher index means a newer override. The search for the
        // newest one below relies on that.
        for (std::size_t i = 0; i < held.size(); ++i)
            held[i] = MaterialOverride{*body.root, looks[i]};

        std::array<bool, 3> released{};
        for (const int index : order) {
            held[index].Release();
            released[index] = true;
            // The newest that is still held is the one that shows.
            for (int newest = 2; newest >= 0; --newest)
                if (!released[newest]) {
                    EXPECT_TRUE(Body::Wears(*body.torsoRenderer, looks[newest]))
                        << "order " << order[0] << order[1] << order[2];
                    break;
                }
        }
        // After the third release the search finds nothing still held and checks nothing, so the
        // bare body is checked here.
        EXPECT_THAT(body.torsoRenderer->materials, testing::ElementsAre(body.painted, body.trim))
            << "order " << order[0] << order[1] << order[2];
    }
}

TEST(MaterialOverride, AMovedOverrideReleasesOnceAndAPartThatIsGoneIsSkipped) {
    TestApp app;
    Body body;
    // Takes its target from the live body, and the move hands over the duty to restore it. From
    // then on just the moved-to object may undo the look.
    MaterialOverride outer{*body.root, MakeMaterial({.shader = Shader::XRay})};
    MaterialOverride moved = std::move(outer);
    outer.Release(); // NOLINT(bugprone-use-after-move): the emptied one is released on purpose
    EXPECT_TRUE(moved.IsHeld());
    EXPECT_TRUE(MaterialOverride::IsOverridden(*body.torsoRenderer)) << "releasing the emptied one does nothing";

    // The head goes while the override still covers it. The step lets the destruction take place,
    // and the release must then pass over the lost renderer and still restore the torso.
    body.headRenderer->Object().Destroy();
    app.Step();
    moved.Release();
    EXPECT_THAT(body.torsoRenderer->materials, testing::ElementsAre(body.painted, body.trim));
}

} // namespace
} // namespace Testing
