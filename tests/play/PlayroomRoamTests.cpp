#include "content/SceneList.h"
#include "content/levels/Playroom.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/match/PlayerRoleManager.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

#include <random>

namespace Testing {
namespace {

using Vantro::PlayerRole;
using Vantro::PlayerRoleManager;

/// How long each burst of random input lasts, and how long each avatar roams.
constexpr float BurstSeconds = 0.4F;
constexpr float RoamSeconds = 120;
/// Feet may sink this far into a floor or press this far into a wall without being through it.
constexpr float Slack = 0.15F;

/// Holds random movement keys, jumps, dashes and turns, burst after burst, from a seeded generator.
class RandomPlayer {
public:
    explicit RandomPlayer(unsigned seed) : _random(seed) {}

    void NextBurst() {
        Input& input = Input::Get();
        for (const Key key : {Key::W, Key::A, Key::S, Key::D, Key::Space, Key::Shift})
            input.Push(InputEvents::KeyChanged{key, Chance(key == Key::W ? 0.6F : 0.3F)});
        _turn = std::uniform_real_distribution<float>{-25, 25}(_random);
    }

    void Frame() {
        const Vec2 position = Input::Get().MousePosition() + Vec2{_turn, 0};
        Input::Get().Push(InputEvents::MouseMoved{position, {_turn, 0}});
    }

private:
    bool Chance(float p) { return std::uniform_real_distribution<float>{0, 1}(_random) < p; }

    std::mt19937 _random;
    float _turn = 0;
};

bool InsideAPlace(Vec3 feet) {
    for (const Bounds& place : Content::PlayroomPlaces()) {
        const Bounds loose{place.min - Vec3{Slack}, place.max + Vec3{Slack}};
        if (loose.Contains(feet))
            return true;
    }
    return false;
}

/// Where a roam ended up: the first place the avatar was seen outside every sealed place, if any, and how far it
/// walked.
struct Wander {
    std::optional<Vec3> escaped;
    float walked = 0;
};

/// A move longer than this in one frame is a teleport by the match, not a walk.
constexpr float TeleportDistance = 2;

/// Roams the avatar of `role` for RoamSeconds.
Wander Roam(GameTestApp& app, RandomPlayer& player, PlayerRole role) {
    PlayerRoleManager& roles = *PlayerRoleManager::Instance();
    roles.SetRole(role);
    app.Step(2);
    // A match that ends reloads the level, and the avatar goes with it: the roam ends there.
    const Handle<SceneObject> avatar = role == PlayerRole::Hider ? roles.hiderPlayer : roles.hunterPlayer;
    const int frames = int(RoamSeconds / app.frameTime);
    const int burst = int(BurstSeconds / app.frameTime);
    Wander wander;
    Vec3 last = avatar->Position();
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % burst == 0)
            player.NextBurst();
        player.Frame();
        app.Step();
        if (!avatar)
            return wander;
        const Vec3 now = avatar->Position();
        if (!InsideAPlace(now)) {
            wander.escaped = now;
            return wander;
        }
        const float step = glm::distance(now, last);
        wander.walked += step < TeleportDistance ? step : 0;
        last = now;
    }
    return wander;
}

TEST(PlayroomRoam, SeededRandomInputNeverTakesEitherAvatarOutOfItsPlace) {
    GameTestApp app;
    Scene::Get().SetSceneList(Content::GameScenes());
    Scene::Get().Load(1);
    app.Step(3);
    RandomPlayer player{20261229};
    for (const PlayerRole role : {PlayerRole::Hider, PlayerRole::Hunter}) {
        const Wander wander = Roam(app, player, role);
        EXPECT_FALSE(wander.escaped.has_value()) << ToString(role) << " got out at " << wander.escaped->x << ", "
                                                 << wander.escaped->y << ", " << wander.escaped->z;
        // It really went places, walls and props and all.
        EXPECT_GT(wander.walked, 30) << ToString(role);
    }
}

} // namespace
} // namespace Testing
