#include "engine/animation/Animator.h"
#include "engine/animation/Pose.h"
#include "engine/audio/Synth.h"
#include "support/engine/TestApp.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

constexpr int BoneCount = 20;

/// A chain of bones with two looping states that swing every bone, mid-way through a fade, looking at a point.
Animator& MakeCharacter() {
    SceneObject& root = SceneObject::CreateInactive("character");
    SceneObject* parent = &root;
    PoseKey walk[3];
    PoseKey run[2];
    for (int bone = 0; bone < BoneCount; ++bone) {
        const std::string name = "bone" + std::to_string(bone);
        parent = &parent->AddChild(name, {0, 0.1F, 0});
        walk[0].pose.Rotate(name, {0, 0, 0});
        walk[1].pose.Rotate(name, {20, float(bone), 0});
        walk[2].pose.Rotate(name, {0, 0, 0});
        run[0].pose.Rotate(name, {-10, 0, 5});
        run[1].pose.Rotate(name, {30, 0, -5});
    }
    walk[1].time = 0.5F;
    walk[2].time = 1;
    run[1].time = 0.4F;
    Animator& animator = root.Add<Animator>();
    animator.AddState("Walk", BakeClip("Walk", walk, true));
    animator.AddState("Run", BakeClip("Run", run, true));
    animator.SetBone(HumanBone::Spine, *root.FindDescendant("bone5"));
    animator.SetBone(HumanBone::Chest, *root.FindDescendant("bone10"));
    animator.SetBone(HumanBone::Head, *root.FindDescendant("bone19"));
    animator.lookAtWeights = {.overall = 1, .body = 1, .head = 1, .clamp = 0.5F};
    animator.lookAtPosition = {3, 2, 5};
    root.SetActive(true);
    return animator;
}

/// One character's frame: sample two clips, blend them, write 20 bones and turn three toward a point.
void AnimatorEvaluate(benchmark::State& state) {
    Testing::TestApp app;
    Animator& animator = MakeCharacter();
    animator.CrossFade(HashName("Run"), 1000);
    for (auto _ : state)
        animator.Evaluate(1.0F / 60);
    // The pose after a fixed run, so that the hash does not depend on how many iterations were timed.
    Animator& check = MakeCharacter();
    check.CrossFade(HashName("Run"), 2);
    for (int frame = 0; frame < 100; ++frame)
        check.Evaluate(1.0F / 60);
    const Quat head = check.Bone(HumanBone::Head)->Rotation();
    state.counters["hash"] = double(head.x + 2 * head.y + 3 * head.z + 4 * head.w);
}
BENCHMARK(AnimatorEvaluate);

/// A one-second chord of three soft notes with a noise burst, as content makes its jingles.
void SynthChord(benchmark::State& state) {
    const float triad[] = {Synth::Note(0), Synth::Note(4), Synth::Note(7)};
    double hash = 0;
    for (auto _ : state) {
        Synth synth;
        synth.Chord(triad, {.duration = 1, .waveform = Waveform::Triangle, .brightness = 0.5F}).Noise(0.1F, 0.3F);
        const AudioClipPtr clip = synth.Build();
        hash = clip->Samples()[clip->Samples().size() / 3];
    }
    state.counters["hash"] = hash;
}
BENCHMARK(SynthChord)->Unit(benchmark::kMillisecond);

} // namespace
