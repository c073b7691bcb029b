/*
 * Measures the mixer's output in memory, mostly as loudness ratios, so the checks need no sound
 * card. Mix sets up a listener and a looping source; Listen runs a frame, so that changes reach
 * the mixer, and returns samples for Rms. A test takes one loudness as its base, changes distance,
 * volume or facing, and compares. The last two tests use the None output, where playback state,
 * events and warnings are checked instead.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/render/Camera.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The loudness of interleaved stereo samples, one channel or both.
float Rms(const std::vector<float>& stereo, int channel = -1) {
    // Even samples are the left channel (0) and odd ones the right (1); a negative channel takes
    // both. Empty input gives 0 instead of dividing by zero.
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < stereo.size(); ++i)
        if (channel < 0 || int(i % 2) == channel) {
            sum += double(stereo[i]) * stereo[i];
            ++count;
        }
    return count == 0 ? 0 : float(std::sqrt(sum / double(count)));
}

/// A steady tone that loops without a seam.
AudioClipPtr Hum(float seconds = 1) {
    const Envelope steady{.attack = 0, .decay = 0, .sustain = 1, .release = 0};
    return Synth{}.Add({.frequency = 220, .duration = seconds, .volume = 0.5F, .envelope = steady}).Build();
}

/// A mix measured in memory: ears at the origin facing +Z, and one source.
struct Mix {
    TestApp app;
    Audio& audio = Audio::Get();
    SceneObject& ears = SceneObject::Create("ears");
    SceneObject& speaker = SceneObject::Create("speaker");
    AudioSource& source = speaker.Add<AudioSource>();

    Mix() {
        audio.SetOutput(AudioOutput::Memory);
        ears.Add<AudioListener>();
        source.clip = Hum();
        source.loop = true;
    }

    /// Steps a frame, lets the mixer's own smoothing of changes settle, then measures a tenth of a second.
    std::vector<float> Listen() {
        app.Step();
        audio.Render(audio.SampleRate() / 50);
        // A tenth of a second holds 22 whole cycles of the 220 Hz hum, so the loudness does not
        // depend on where the measurement starts.
        return audio.Render(audio.SampleRate() / 10);
    }
};

TEST(Audio, APositionalSourceFadesWithDistanceByItsRolloff) {
    struct Case {
        Rolloff rolloff;
        float blend;
        float distance;
        float gain;
    };
    // Logarithmic gain is min / (min + blend * (distance - min)): at 3 m with blend 0.5 that is 1
    // / (1 + 0.5 * 2) = 0.5. Linear gain falls from 1 at 1 m to 0 at 50 m, so 25.5 m gives 1 -
    // 24.5 / 49 = 0.5 and 60 m stays at 0. Blend 0 ignores distance.
    for (const Case& c : {Case{Rolloff::Logarithmic, 1, 2, 0.5F}, Case{Rolloff::Logarithmic, 1, 20, 0.05F},
                          Case{Rolloff::Logarithmic, 0.5F, 3, 0.5F}, Case{Rolloff::Linear, 1, 25.5F, 0.5F},
                          Case{Rolloff::Linear, 1, 60, 0}, Case{Rolloff::Logarithmic, 0, 20, 1}}) {
        Mix mix;
        mix.source.spatial = {.blend = c.blend, .rolloff = c.rolloff, .minDistance = 1, .maxDistance = 50};
        mix.speaker.SetPosition({0, 0, 1});
        mix.source.Play();
        // The base is taken at the minimum distance, where the gain is 1 in each row.
        const float atMinDistance = Rms(mix.Listen());
        ASSERT_GT(atMinDistance, 0.05F);
        mix.speaker.SetPosition({0, 0, c.distance});
        EXPECT_NEAR(Rms(mix.Listen()) / atMinDistance, c.gain, 0.01F + c.gain * 0.03F)
            << "at " << c.distance << " m, blend " << c.blend;
    }
}

TEST(Audio, ASourceOnTheRightIsLouderInTheRightEar) {
    Mix mix;
    mix.source.spatial.blend = 1;
    mix.speaker.SetPosition({3, 0, 0});
    mix.source.Play();
    const std::vector<float> heard = mix.Listen();
    EXPECT_GT(Rms(heard, 1), 2 * Rms(heard, 0));

    mix.ears.SetRotation(AngleAxis(180, Axis::Up));
    const std::vector<float> turned = mix.Listen();
    EXPECT_GT(Rms(turned, 0), 2 * Rms(turned, 1));

    // With no listener left, the main camera hears: this one stands beyond the source, facing back.
    mix.ears.Destroy();
    mix.app.Step();
    SceneObject& view = SceneObject::Create("view");
    view.SetTag(std::string(Camera::MainTag));
    // Seen from here the source is on the right. The old listener's last pose would still place it
    // on the left, so this shows that the camera has taken over.
    view.SetPlacement({{6, 0, 0}, AngleAxis(180, Axis::Up)});
    view.Add<Camera>();
    const std::vector<float> fromTheView = mix.Listen();
    EXPECT_GT(Rms(fromTheView, 1), 2 * Rms(fromTheView, 0));
}

TEST(Audio, TheMixerAndTheListenerVolumeScaleTheWholeMix) {
    Mix mix;
    AudioMixer mixer;
    mix.source.Play();
    const float full = Rms(mix.Listen());
    ASSERT_GT(full, 0.05F);

    // A change of -6 dB is 10^(-6/20), about half. The two groups multiply, giving a quarter,
    // while SilentDecibels gives exactly 0, not a very faint sound.
    mixer.SetDecibels("MasterVolume", -6);
    EXPECT_NEAR(Rms(mix.Listen()) / full, 0.5F, 0.02F);
    mixer.SetDecibels("Effects", -6);
    EXPECT_NEAR(Rms(mix.Listen()) / full, 0.25F, 0.02F);
    mixer.SetDecibels("MasterVolume", Audio::SilentDecibels);
    EXPECT_EQ(Rms(mix.Listen()), 0);
    EXPECT_EQ(mixer.Decibels("MasterVolume"), -80);

    mixer.SetDecibels("MasterVolume", 0);
    mixer.SetDecibels("Effects", 0);
    AudioListener::SetVolume(0);
    EXPECT_EQ(Rms(mix.Listen()), 0);
    AudioListener::SetVolume(1);
    EXPECT_NEAR(Rms(mix.Listen()) / full, 1, 0.02F);
}

TEST(Audio, OneShotsMixOverTheLoopAndEndOnTheirOwn) {
    Mix mix;
    std::vector<float> played;
    const Subscription noted =
        mix.source.OnPlayed.Subscribe([&](const AudioClipPtr&, float v) { played.push_back(v); });
    mix.source.volume = 0.8F;
    mix.source.Play();
    const float loopAlone = Rms(mix.Listen());

    // As loud as the loop but at half the scale, and at another pitch, so the two add as sqrt(1 + 0.5^2).
    const AudioClipPtr chime = Synth{}.Add({.frequency = 880, .duration = 0.3F, .envelope = {.sustain = 1}}).Build();
    mix.source.PlayOneShot(chime, 0.5F);
    EXPECT_NEAR(Rms(mix.Listen()) / loopAlone, std::sqrt(1.25F), 0.03F);
    // The event reports source volume times scale: 0.8 for the loop, then 0.8 * 0.5 = 0.4.
    EXPECT_THAT(played, ElementsAre(0.8F, 0.4F));

    // One second outlasts the 0.3 s chime, leaving the loop alone.
    mix.audio.Render(mix.audio.SampleRate());
    EXPECT_NEAR(Rms(mix.Listen()) / loopAlone, 1, 0.05F);
    EXPECT_TRUE(mix.source.IsPlaying());

    mix.source.volume = 0.4F;
    EXPECT_NEAR(Rms(mix.Listen()) / loopAlone, 0.5F, 0.03F);
    mix.source.Stop();
    EXPECT_FALSE(mix.source.IsPlaying());
    EXPECT_EQ(Rms(mix.Listen()), 0);

    mix.source.Play();
    mix.source.SetEnabled(false);
    EXPECT_FALSE(mix.source.IsPlaying());
    EXPECT_EQ(Rms(mix.Listen()), 0);
}

TEST(Audio, WithoutASoundCardEverythingPlaysOnInSilence) {
    TestApp app;
    Audio::Get().SetOutput(AudioOutput::None);
    SceneObject& speaker = SceneObject::Create("speaker");
    AudioSource& source = speaker.Add<AudioSource>();
    int played = 0;
    const Subscription noted = source.OnPlayed.Subscribe([&](const AudioClipPtr&, float) { ++played; });

    source.PlayOneShot(Hum(0.5F));
    source.clip = Hum(2);
    source.Play();
    EXPECT_EQ(played, 2);
    EXPECT_TRUE(Audio::Get().IsSilent());
    EXPECT_TRUE(source.IsPlaying());
    // The clip lasts 2 s and does not loop: it still plays at 1 s and has ended at 2.5 s, timed by
    // the app's frames although nothing is heard.
    app.Advance(1);
    EXPECT_TRUE(source.IsPlaying());
    app.Advance(1.5F);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Rms(Audio::Get().Render(480)), 0);
    EXPECT_THAT(app.TakeLog(Log::Level::Warning), IsEmpty());
    EXPECT_THAT(app.TakeLog(Log::Level::Error), IsEmpty());
}

TEST(Audio, PlayingWithNothingToPlayOrWhileSwitchedOffIsAWarning) {
    TestApp app;
    Audio::Get().SetOutput(AudioOutput::None);
    SceneObject& speaker = SceneObject::Create("speaker");
    AudioSource& source = speaker.Add<AudioSource>();
    // Three calls, three warnings: no clip, a null one-shot, and a source that has a clip but is
    // disabled. A zero second argument to AudioClip is refused by an exception instead.
    source.Play();
    source.PlayOneShot(nullptr);
    source.clip = Hum();
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(app.TakeLog(Log::Level::Warning).size(), 3);
    EXPECT_THROW(AudioClip({0.5F}, 0), std::invalid_argument);
}

} // namespace
} // namespace Testing
