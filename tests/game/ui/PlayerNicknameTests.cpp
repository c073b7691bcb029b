/*
 * Checks the name tag above a character: where its text comes from, how made-up names are put
 * together, and how the billboard turns and scales it towards the main camera. Names settle in the
 * first frame, so a name set before that frame wins over a generated one. The billboard works once
 * a frame, so its tests move or replace things and then step the app.
 */
#include "engine/render/Camera.h"
#include "game/ui/Billboard.h"
#include "game/ui/PlayerNickname.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>

namespace Testing {
namespace {

using UI::Billboard;
using UI::PlayerNickname;

// Built while inactive and switched on last, so the nickname component wakes with its label
// already in place, or with none when the test wants that case.
SceneObject& Tagged(bool withLabel) {
    SceneObject& root = SceneObject::CreateInactive("Bot");
    SceneObject& tag = root.AddChild("Tag");
    tag.Add<PlayerNickname>();
    if (withLabel)
        tag.AddChild("Label").Add<Text>();
    root.SetActive(true);
    return tag;
}

TEST(PlayerNickname, KeepsANameGivenInItsFirstFrameAndOtherwiseMakesOneUp) {
    TestApp app;
    PlayerNickname& given = *Tagged(true).Get<PlayerNickname>();
    // Set before the first step, which is when a tag without a name makes one up; the step must
    // then leave this one alone.
    given.SetNickname("CatLover");
    PlayerNickname& generated = *Tagged(true).Get<PlayerNickname>();
    PlayerNickname& silent = *Tagged(false).Get<PlayerNickname>();
    EXPECT_EQ(generated.CurrentNickname(), "");
    app.Step();

    EXPECT_EQ(given.CurrentNickname(), "CatLover");
    EXPECT_FALSE(generated.CurrentNickname().empty());
    EXPECT_EQ(generated.CurrentNickname(), generated.Object().GetInChildren<Text>()->text);
    // Without a label a tag has nowhere to put a name, so it reports an empty one both after the
    // first frame and after a name is set.
    EXPECT_EQ(silent.CurrentNickname(), "");
    silent.SetNickname("Neo");
    EXPECT_EQ(silent.CurrentNickname(), "");
}

TEST(PlayerNickname, SuffixesFollowTheirShares) {
    // The fixed seed makes the counts the same on each run, so the tolerances below cannot fail by
    // chance.
    RandomGenerator random(7);
    constexpr int Draws = 20000;
    int digitRuns = 0;
    int listed = 0;
    int bare = 0;
    for (int i = 0; i < Draws; ++i) {
        const std::string name = PlayerNickname::ComposeNickname(random);
        // Matches a row only if nothing but digits follows it. A row that is merely the start of a
        // longer nickname is passed over, because letters would be left. The lambda takes unsigned
        // char because std::isdigit is undefined for negative values.
        const auto base = std::ranges::find_if(PlayerNickname::Nicknames, [&](std::string_view row) {
            return name.starts_with(row) && std::all_of(name.begin() + std::ptrdiff_t(row.size()), name.end(),
                                                        [](unsigned char c) { return std::isdigit(c); });
        });
        ASSERT_NE(base, PlayerNickname::Nicknames.end()) << name;
        const std::string suffix = name.substr(base->size());
        ASSERT_LE(suffix.size(), 4U) << name;
        if (suffix.empty())
            ++bare;
        else if (std::ranges::any_of(PlayerNickname::NumberSuffixes,
                                     [&](int number) { return suffix == std::to_string(number); }))
            ++listed; // a digit run that happens to spell a listed number is counted here too
        else
            ++digitRuns;
    }
    // Over 20000 draws a share strays by only about 0.003, so these margins are wide; the two for
    // numbered names also absorb the digit runs that get counted as listed.
    EXPECT_NEAR(double(bare) / Draws, 0.2, 0.03);
    EXPECT_NEAR(double(listed) / Draws, 0.4, 0.04);
    EXPECT_NEAR(double(digitRuns) / Draws, 0.4, 0.04);
}

TEST(Billboard, FacesTheMainCameraAndFollowsANewOneAFrameLater) {
    TestApp app;
    SceneObject& first = SceneObject::Create("First");
    first.SetTag(std::string(Camera::MainTag));
    first.SetRotation(FromEuler({0, 90, 0}));
    first.Add<Camera>();
    SceneObject& tag = SceneObject::Create("Tag");
    tag.Add<Billboard>();
    app.Step();
    EXPECT_THAT(tag.Forward(), IsNear(first.Forward(), 1e-4F));

    // The next step runs with no main camera at all, which the billboard has to survive before it
    // can look for a new one.
    first.Destroy();
    app.Step();
    SceneObject& second = SceneObject::Create("Second");
    second.SetTag(std::string(Camera::MainTag));
    // Turned far away from the first camera, so a tag still facing the old way cannot pass for one
    // facing the new.
    second.SetRotation(FromEuler({20, 200, 0}));
    second.Add<Camera>();
    app.Step();
    EXPECT_THAT(tag.Forward(), testing::Not(IsNear(second.Forward(), 0.1F))) << "it finds the new camera first";
    app.Step();
    EXPECT_THAT(tag.Forward(), IsNear(second.Forward(), 1e-4F));
}

TEST(Billboard, ATagNearTheCameraLooksNoBiggerThanOneAtItsNearDistance) {
    TestApp app;
    SceneObject& camera = SceneObject::Create("Camera");
    camera.SetTag(std::string(Camera::MainTag));
    camera.Add<Camera>();
    SceneObject& tag = SceneObject::Create("Tag");
    tag.SetLocalScale(Vec3{0.5F});
    // Within 4 units the scale shrinks in step with the distance, which keeps the size on screen
    // constant: at 2 units it is 0.5 * 2 / 4 = 0.25. Returning to 0.5 at 8 units shows that the
    // original scale is kept and not shrunk again from the last result.
    tag.Add<Billboard>().nearDistance = 4;
    // Far, at the near distance, halfway in, and back out again.
    for (const auto& [z, scale] : {std::pair{10.0F, 0.5F}, {4.0F, 0.5F}, {2.0F, 0.25F}, {8.0F, 0.5F}}) {
        tag.SetPosition({0, 0, z});
        app.Step();
        EXPECT_FLOAT_EQ(tag.LocalScale().x, scale) << z;
    }
}

} // namespace
} // namespace Testing
