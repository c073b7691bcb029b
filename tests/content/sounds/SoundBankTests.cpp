/*
 * Fills the audio components with the game's sounds and measures the samples themselves. Measure
 * reduces a clip to two numbers, its overall peak and the peak of its end, and the test holds each
 * one-shot sound to the same limits on both. The painting loop is kept out of that list because it
 * has to meet the opposite rule at its end.
 */
#include "content/sounds/SoundBank.h"
#include "game/audio/AudioManager.h"
#include "game/audio/LocalAudioSource.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Testing {
namespace {

using Vantro::Audio::AudioManager;
using Vantro::Audio::LocalAudioSource;

/// The loudest sample, and the loudest of the last few milliseconds, where a sound that stops abruptly clicks.
struct Levels {
    // Both values are absolute amplitudes, so a negative swing counts as much as a positive one.
    float peak = 0;
    float tail = 0;
};

Levels Measure(const AudioClip& clip) {
    Levels levels;
    const std::vector<float>& samples = clip.Samples();
    // A 200th of a second is 5 ms, or 220 samples at a rate of 44100. The minimum matters because
    // the sizes are unsigned: a clip shorter than that would wrap around, whereas here its tail is
    // the whole clip. An empty clip skips the loop and measures zero for both.
    const std::size_t tailStart = samples.size() - std::min<std::size_t>(samples.size(), clip.SampleRate() / 200);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        levels.peak = std::max(levels.peak, std::abs(samples[i]));
        if (i >= tailStart)
            levels.tail = std::max(levels.tail, std::abs(samples[i]));
    }
    return levels;
}

TEST(SoundBank, FillsEverySlotWithAShortAudibleSoundThatEndsSoftly) {
    TestApp app;
    SceneObject& object = SceneObject::CreateInactive("Sounds");
    AudioManager& manager = object.Add<AudioManager>();
    LocalAudioSource& character = object.Add<LocalAudioSource>();
    Content::Sounds::FillAudioManager(manager);
    Content::Sounds::FillCharacterSounds(character);

    std::vector<std::pair<std::string, AudioClipPtr>> clips{
        {"tick 1", manager.tickSound1},           {"tick 2", manager.tickSound2},
        {"start", manager.gameStartSound},        {"hiders win", manager.hidersWinSound},
        {"hunters win", manager.huntersWinSound}, {"hunters appear", manager.huntersAppearSound},
        {"shoot", character.shootClip},           {"paint start", character.paintStartClip},
        {"death", character.deathClip},           {"whistle", character.whistleClip},
    };
    // Footsteps need at least two clips so that they can vary; each then joins the list and meets
    // the same limits.
    ASSERT_GE(character.footstepClips.size(), 2U);
    for (const AudioClipPtr& step : character.footstepClips)
        clips.emplace_back("footstep", step);
    // Compares the pointers, so the two ticks must be separate clips.
    EXPECT_NE(manager.tickSound1, manager.tickSound2);

    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_LT(clip->Length(), 2.0F);
        const Levels levels = Measure(*clip);
        EXPECT_GT(levels.peak, 0.2F) << "loud enough to hear";
        // Samples beyond 1 would be clipped on playback.
        EXPECT_LE(levels.peak, 1.0F);
        EXPECT_LT(levels.tail, 0.02F) << "fades out instead of stopping with a click";
    }

    // The painting loop is the one sound that must not fade: it is heard over and over.
    ASSERT_NE(character.paintLoopClip, nullptr);
    // Silence at the end would be heard as a gap on each repeat.
    EXPECT_GT(Measure(*character.paintLoopClip).tail, 0.01F);
}

} // namespace
} // namespace Testing
