/*
 * Builds short clips and inspects their samples directly, with no mixer or app involved. Pitch is
 * judged by counting sign changes with Crossings, and loudness by Peak. The noise test also
 * compares whole sample lists to show that a seed repeats.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using namespace Engine;

/// Sign changes between `from` and `to` seconds: twice the frequency of a plain tone, per second.
int Crossings(const AudioClip& clip, float from, float to) {
    const std::vector<float>& samples = clip.Samples();
    // The end is cut to the clip's size, and the count starts one sample late because each sample
    // is compared with the one before it.
    const auto first = std::size_t(from * float(clip.SampleRate()));
    const auto last = std::min(samples.size(), std::size_t(to * float(clip.SampleRate())));
    int count = 0;
    for (std::size_t i = first + 1; i < last; ++i)
        count += (samples[i - 1] < 0) != (samples[i] < 0);
    return count;
}

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (const float sample : clip.Samples())
        peak = std::max(peak, std::abs(sample));
    return peak;
}

TEST(Synth, ATonePlaysItsPitchInsideItsEnvelope) {
    const AudioClipPtr clip =
        Synth{}.Add({.frequency = 440, .duration = 0.5F, .envelope = {.attack = 0.01F, .release = 0.2F}}).Build();
    // The length is 0.5 + 0.2 s, as the release follows the duration. The window counted below
    // avoids attack and release: 2 * 440 * 0.3 = 264 crossings.
    EXPECT_NEAR(clip->Length(), 0.7F, 0.001F);
    EXPECT_NEAR(Crossings(*clip, 0.1F, 0.4F), 2 * 440 * 0.3F, 2);
    EXPECT_LT(std::abs(clip->Samples().front()), 0.01F);
    EXPECT_LT(std::abs(clip->Samples().back()), 0.001F);
    EXPECT_NEAR(Peak(*clip), 0.5F, 0.01F);
    // Notes count semitones from 440 Hz: 12 doubles it, and -9 gives 440 * 2^(-9/12) = 261.63.
    EXPECT_NEAR(Synth::Note(12), 880, 0.01F);
    EXPECT_NEAR(Synth::Note(-9), 261.63F, 0.01F);
}

TEST(Synth, ASweepGlidesToItsEndPitchAndASequenceSpacesItsNotes) {
    const AudioClipPtr sweep = Synth{}.Add({.frequency = 200, .endFrequency = 800, .duration = 1}).Build();
    EXPECT_NEAR(Crossings(*sweep, 0, 0.1F), 2 * 200 * 0.1F, 6);
    EXPECT_NEAR(Crossings(*sweep, 0.9F, 1), 2 * 800 * 0.1F, 16);

    const float notes[] = {Synth::Note(3), Synth::Note(7), Synth::Note(10)};
    Synth jingle;
    jingle.Sequence(notes, 0.15F, {.duration = 0.1F, .envelope = {.release = 0.1F}});
    // The last note starts at 2 * 0.15 = 0.3 s and sounds for 0.1 + 0.1 s.
    EXPECT_NEAR(jingle.Length(), 0.3F + 0.2F, 0.001F);
    EXPECT_NEAR(jingle.Build()->Length(), 0.5F, 0.001F);
}

TEST(Synth, LoudMixesAreScaledDownRatherThanClipped) {
    const float triad[] = {Synth::Note(0), Synth::Note(4), Synth::Note(7)};
    // Three full-volume notes would add up well past 1; the whole mix is scaled to peak at 0.9,
    // and so is a single full-volume square.
    const AudioClipPtr chord = Synth{}.Chord(triad, {.duration = 0.3F, .volume = 1}).Build();
    EXPECT_NEAR(Peak(*chord), 0.9F, 0.001F);
    const AudioClipPtr square = Synth{}.Add({.duration = 0.3F, .waveform = Waveform::Square, .volume = 1}).Build();
    EXPECT_NEAR(Peak(*square), 0.9F, 0.001F);
}

TEST(Synth, NoiseIsTheSameForASeedAndDullerWhenDarker) {
    const auto burst = [](std::uint64_t seed, float brightness) {
        return Synth{Synth::DefaultSampleRate, seed}.Noise(0.2F, 0.8F, brightness).Build();
    };
    EXPECT_EQ(burst(7, 1)->Samples(), burst(7, 1)->Samples());
    EXPECT_NE(burst(7, 1)->Samples(), burst(8, 1)->Samples());
    EXPECT_GT(Peak(*burst(7, 1)), 0.3F);
    // Darker noise changes slowly, so it must cross zero less than a quarter as often.
    EXPECT_LT(Crossings(*burst(7, 0.2F), 0, 0.2F) * 4, Crossings(*burst(7, 1), 0, 0.2F));
}

} // namespace
} // namespace Testing
