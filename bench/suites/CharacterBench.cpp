// Frames of many characters moved by their controllers from their input states, as a full match of bots has them:
// the cost of the walking, climbing and ground checks that every character pays each frame.
//
// The reported `hash` sums where the characters ended up, so that a faster run can be told to move them alike.

#include "engine/core/Random.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/PlayerInput.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/hunter/FirstPersonController.h"
#include "support/engine/TestApp.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

constexpr float LevelSize = 40;
constexpr int Crates = 60;
/// A new steering value this often, seconds.
constexpr float SteerInterval = 0.5F;
/// Frames played before the timing starts, whose outcome the hash reports.
constexpr int HashedFrames = 600;
constexpr LayerMask WorldLayers = LayerMask::Of(Layer::Level);

void BuildLevel(RandomGenerator& random) {
    SceneObject& floor = SceneObject::Create("floor");
    floor.SetLayer(Layer::Level);
    floor.SetPosition({0, -0.5F, 0});
    floor.Add<BoxCollider>(Vec3{LevelSize, 1, LevelSize});
    // Walls all round, so that nobody walks off the edge.
    for (const Vec3& side : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
        SceneObject& wall = SceneObject::Create("wall");
        wall.SetLayer(Layer::Level);
        wall.SetPosition(side * (LevelSize / 2 + 0.5F) + Vec3{0, 2, 0});
        wall.Add<BoxCollider>(glm::abs(side) * 1.0F + (Vec3{1, 0, 1} - glm::abs(side)) * LevelSize + Vec3{0, 4, 0});
    }
    for (int i = 0; i < Crates; ++i) {
        SceneObject& crate = SceneObject::Create("crate");
        crate.SetLayer(Layer::Level);
        const Vec3 size{random.Range(0.5F, 3), random.Range(0.3F, 3), random.Range(0.5F, 3)};
        const float reach = LevelSize / 2 - 2;
        crate.SetPosition({random.Range(-reach, reach), size.y / 2, random.Range(-reach, reach)});
        crate.Add<BoxCollider>(size);
    }
}

/// A stick pushed toward `degrees` of yaw.
Vec2 DirectionToStick(float degrees) {
    const Vec3 direction = DirectionOfYaw(degrees);
    return {direction.x, direction.z};
}

/// A capsule character driven by its input state alone, as a bot is.
template <class Controller>
Halvorn::HalvornInputs& AddCharacter(RandomGenerator& random) {
    SceneObject& object = SceneObject::CreateInactive("character");
    object.SetLayer(Layer::Bot);
    const float reach = LevelSize / 2 - 2;
    object.SetPosition({random.Range(-reach, reach), 0.5F, random.Range(-reach, reach)});
    object.Add<CharacterController>(Capsule{.height = 1.8F, .radius = 0.3F, .center = {0, 0.9F, 0}});
    object.Add<Halvorn::PlayerInput>().SetEnabled(false);
    Halvorn::HalvornInputs& inputs = object.Add<Halvorn::HalvornInputs>();
    Controller& controller = object.Add<Controller>();
    controller.GroundLayers = WorldLayers;
    if constexpr (std::is_same_v<Controller, Halvorn::ThirdPersonController>)
        controller.WallLayers = WorldLayers;
    else
        controller.WallLayer = WorldLayers;
    object.SetActive(true);
    return inputs;
}

template <class Controller>
void Characters(benchmark::State& state) {
    Testing::TestApp app;
    RandomGenerator random{11};
    BuildLevel(random);
    std::vector<Halvorn::HalvornInputs*> everyone;
    everyone.reserve(std::size_t(state.range(0)));
    for (int i = 0; i < state.range(0); ++i)
        everyone.push_back(&AddCharacter<Controller>(random));
    const int steerFrames = int(SteerInterval / app.frameTime);
    int frame = 0;
    const auto step = [&] {
        if (frame++ % steerFrames == 0)
            for (Halvorn::HalvornInputs* inputs : everyone) {
                inputs->MoveInput(DirectionToStick(random.Range(0, 360)));
                inputs->jumpHeld = random.Range(0, 1) < 0.2F;
            }
        app.Step();
    };
    // The same ten seconds of play every run, for the hash; the timed frames go on from there.
    for (int warm = 0; warm < HashedFrames; ++warm)
        step();
    double hash = 0;
    for (const Halvorn::HalvornInputs* inputs : everyone)
        hash += double(glm::length(inputs->Object().Position()));
    for (auto _ : state)
        step();
    state.counters["hash"] = hash;
}

} // namespace

BENCHMARK(Characters<Halvorn::ThirdPersonController>)
    ->Name("Character/ThirdPerson")
    ->Arg(24)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Characters<FirstPersonController>)->Name("Character/FirstPerson")->Arg(24)->Unit(benchmark::kMillisecond);
