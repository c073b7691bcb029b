#include "content/characters/ClayBody.h"
#include "content/levels/LevelMatch.h"
#include "content/levels/Playroom.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/halvorn/PlayerInput.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/match/AvatarPlacement.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"
#include "support/game/MatchScene.h"

#include <gmock/gmock.h>

#include <random>

namespace Testing {
namespace {

using Vantro::PlayerRole;

/// A player mashing every movement control: keys held and let go at random, the mouse thrown about, the gamepad's
/// sticks and buttons too. Each call plays one moment of it.
class Masher {
public:
    explicit Masher(std::uint32_t seed) : _random(seed) {}

    void Play() {
        static constexpr Key Keys[] = {Key::W, Key::A,     Key::S,    Key::D,    Key::Space,
                                       Key::C, Key::Shift, Key::PadA, Key::PadB, Key::PadLeftStick};
        const Key key = Keys[Pick(std::size(Keys))];
        Input::Get().Push(InputEvents::KeyChanged{key, Chance(0.6F)});
        if (Chance(0.5F)) {
            const Vec2 delta{Uniform(-80, 80), Uniform(-40, 40)};
            Input::Get().Push(InputEvents::MouseMoved{Input::Get().MousePosition() + delta, delta});
        }
        if (Chance(0.15F))
            Input::Get().Push(
                InputEvents::StickMoved{InputEvents::StickMoved::Side::Left, {Uniform(-1, 1), Uniform(-1, 1)}});
        if (Chance(0.1F))
            Input::Get().Push(
                InputEvents::StickMoved{InputEvents::StickMoved::Side::Right, {Uniform(-1, 1), Uniform(-1, 1)}});
    }

private:
    bool Chance(float p) { return std::bernoulli_distribution{p}(_random); }
    float Uniform(float from, float to) { return std::uniform_real_distribution<float>{from, to}(_random); }
    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>{0, count - 1}(_random); }

    std::mt19937 _random;
};

/// The Playroom's scenery and match, held in the lobby for as long as the test plays.
class PlayroomControls : public testing::TestWithParam<float> {
protected:
    void SetUp() override {
        app.frameTime = 1 / GetParam();
        Vantro::GameSettings settings = QuickSettings();
        settings.LobbyTime = 100000;
        match = LoadMatchScene(app, settings, [this] { return layout = Content::BuildPlayroomScenery(); });
        // The lobby puts the human back in the hider's body when it starts.
        ASSERT_TRUE(app.AdvanceUntil([&] { return match->loop->CurrentState() == Vantro::GameState::Lobby; }, 2));
    }

    /// Mashes the controls of `avatar` for `seconds`, failing at the first frame it stands outside `room`.
    void MashWithin(SceneObject& avatar, const Bounds& room, float seconds, std::uint32_t seed) {
        Masher masher(seed);
        const int frames = int(seconds / app.frameTime);
        float travelled = 0;
        Vec3 last = avatar.Position();
        for (int frame = 0; frame < frames; ++frame) {
            // About eight changes a second, whatever the frame rate.
            if (frame % std::max(1, int(0.12F / app.frameTime)) == 0)
                masher.Play();
            app.Step();
            const Vec3 at = avatar.Position();
            travelled += glm::distance(at, last);
            last = at;
            ASSERT_TRUE(IsFinite(at));
            ASSERT_TRUE(room.Contains(at))
                << avatar.Name() << " left its room at " << fmt::format("({}, {}, {})", at.x, at.y, at.z) << " after "
                << float(frame) * app.frameTime << " s";
        }
        // The masher really did move it about.
        EXPECT_GT(travelled, seconds) << avatar.Name();
    }

    /// Puts the avatar of `role` at `where`, as the match does.
    SceneObject& Play(PlayerRole role, Vec3 where) {
        Vantro::PlayerRoleManager& roles = *match->roles;
        roles.SetRole(role);
        SceneObject& avatar = role == PlayerRole::Hider ? *roles.hiderPlayer : *roles.hunterPlayer;
        Vantro::PlaceAvatar(avatar, where);
        app.Step();
        return avatar;
    }

    GameTestApp app;
    std::shared_ptr<Content::LevelMatch> match;
    Content::LevelLayout layout;
};

TEST_P(PlayroomControls, MashingTheControlsNeverGetsTheHiderOutOfTheLobbyOrTheGameZone) {
    SceneObject& hider = *match->roles->hiderPlayer;
    MashWithin(hider, layout.lobby, 60, 1);
    MashWithin(Play(PlayerRole::Hider, layout.playerSpawn.position), layout.gameZone, 120, 2);
}

TEST_P(PlayroomControls, MashingTheControlsNeverGetsTheHunterOutOfTheWaitingRoomOrTheGameZone) {
    MashWithin(Play(PlayerRole::Hunter, layout.waitingSpawns.front().position), layout.waitingRoom, 60, 3);
    MashWithin(Play(PlayerRole::Hunter, layout.hunterEntries.front().position), layout.gameZone, 150, 4);
}

TEST_P(PlayroomControls, KeysWalkTheHiderAwayFromItsCameraAndTheMouseSwingsTheCameraAroundIt) {
    SceneObject& hider = *match->roles->hiderPlayer;
    const auto eye = [] { return Camera::Main()->Object().Position(); };
    const Vec3 start = hider.Position();
    const Vec3 ahead = Normalized(Horizontal(start - eye()));
    Input::Get().cursorLocked = true;
    Input::Get().Push(InputEvents::KeyChanged{Key::W, true});
    app.Advance(1.5F);
    Input::Get().Push(InputEvents::KeyChanged{Key::W, false});
    app.Advance(0.5F);
    const Vec3 walked = hider.Position() - start;
    EXPECT_GT(glm::dot(walked, ahead), 2) << "forward is away from the camera";
    EXPECT_LT(glm::length(Horizontal(walked) - ahead * glm::dot(walked, ahead)), 0.2F);

    // Half a turn of the mouse takes the camera round to the other side of the body.
    const Vec3 before = Normalized(Horizontal(eye() - hider.Position()));
    const float pixels = 180 / match->roles->hiderPlayer->Get<Halvorn::PlayerInput>()->mouseLookGain;
    for (int step = 0; step < 30; ++step) {
        const Vec2 delta{pixels / 30, 0};
        Input::Get().Push(InputEvents::MouseMoved{Input::Get().MousePosition() + delta, delta});
        app.Step();
    }
    app.Advance(0.5F);
    const Vec3 after = Normalized(Horizontal(eye() - hider.Position()));
    EXPECT_LT(glm::dot(before, after), -0.95F);
}

TEST_P(PlayroomControls, TheHidersFirstViewShowsTheWholeBodyBelowTheMiddleAndTheRoomBeyondIt) {
    SceneObject& hider = Play(PlayerRole::Hider, layout.playerSpawn.position);
    match->roles->ForceCameraCut();
    app.Advance(0.5F);
    const Camera& camera = *Camera::Main();
    const Vec2 screen{Screen::Get().size};
    const auto onScreen = [&](Vec3 point) { return Vec2{camera.WorldToScreenPoint(point)} / screen; };
    const Vec2 feet = onScreen(hider.Position());
    const Vec2 head = onScreen(hider.Position() + Vec3{0, Content::ClayBody::Height, 0});
    EXPECT_GT(feet.y, 0.1F) << "the feet are in the picture";
    EXPECT_LT(head.y, 0.75F) << "and the head below the top";
    EXPECT_LT(std::abs(feet.x - 0.5F), 0.1F) << "in the middle";
    // The camera looks a little down, so that the room beyond fills the top of the picture rather than the floor:
    // the horizon straight ahead stands below the top fifth.
    const Vec3 eye = camera.Object().Position();
    const Vec2 horizon = onScreen(eye + Normalized(Horizontal(camera.Object().Forward())) * 30.0F);
    EXPECT_GT(horizon.y, head.y);
    EXPECT_LT(horizon.y, 0.8F);
}

TEST_P(PlayroomControls, SlidingAlongTheRoomsWallTheBodyAndTheCameraMoveEvenly) {
    const Bounds& zone = layout.gameZone;
    const Vec3 start{zone.min.x + 0.6F, zone.min.y, zone.Center().z - 4};
    SceneObject& hider = Play(PlayerRole::Hider, start);
    Vantro::PlaceAvatar(hider, start, FromEuler({0, -45, 0}));
    match->roles->ForceCameraCut();
    app.Advance(0.5F);
    Input::Get().Push(InputEvents::KeyChanged{Key::W, true});
    app.Advance(0.5F);
    const auto eye = [] { return Camera::Main()->Object().Position(); };
    std::vector<Vec3> bodies;
    std::vector<Vec3> eyes;
    for (int frame = 0; frame < int(GetParam()); ++frame) {
        app.Step();
        bodies.push_back(hider.Position());
        eyes.push_back(eye());
    }
    const auto roughness = [&](const std::vector<Vec3>& path) {
        float worst = 0;
        for (std::size_t i = 2; i < path.size(); ++i)
            worst = std::max(worst, glm::length(path[i] - 2.0F * path[i - 1] + path[i - 2]));
        return worst;
    };
    // Hopping onto the skirting board and dropping off again would jerk both by centimetres.
    EXPECT_LT(roughness(bodies), 0.005F);
    EXPECT_LT(roughness(eyes), 0.005F);
    // It keeps the part of its walk along the wall, at any frame rate.
    const float speed = hider.Get<Halvorn::ThirdPersonController>()->MoveSpeed * std::sqrt(0.5F);
    EXPECT_NEAR(glm::distance(bodies.front(), bodies.back()) * GetParam() / float(bodies.size() - 1), speed,
                0.05F * speed);
}

INSTANTIATE_TEST_SUITE_P(Rates, PlayroomControls, testing::Values(30.0F, 60.0F, 144.0F));

} // namespace
} // namespace Testing
