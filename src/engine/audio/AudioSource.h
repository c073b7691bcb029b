#pragma once

#include "engine/scene/SceneObject.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

/// A mono sound. It can be made on any thread and without a sound card.
class AudioClip {
public:
    /// `samples` lie in -1..1.
    AudioClip(std::vector<float> samples, int sampleRate);

    /// In seconds.
    float Length() const;
    /// In -1..1; a sample that was out of range or not a number was limited, or made 0.
    const std::vector<float>& Samples() const { return _samples; }
    /// Samples per second; always above 0, or the constructor throws std::invalid_argument.
    int SampleRate() const { return _sampleRate; }

private:
    std::vector<float> _samples;
    int _sampleRate;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

enum class Rolloff { Logarithmic, Linear };

/// Where a source's sound seems to come from, and how it fades with distance.
struct SpatialSettings {
    /// 0 is heard the same everywhere; 1 comes from the object.
    float blend = 0;
    Rolloff rolloff = Rolloff::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    /// In degrees: 0 is a point, 360 surrounds the listener.
    float spread = 0;
};

/// Plays clips from its object. Changes to its fields reach sounds that are already playing. It falls silent when
/// disabled.
class AudioSource final : public Component {
public:
    /// What Play plays.
    AudioClipPtr clip;
    /// 0..1, for the clip and, times their own scale, the one-shots.
    float volume = 1;
    /// The playback rate: 2 is an octave up and twice as fast.
    float pitch = 1;
    /// Whether `clip` starts again when it ends; one-shots never loop.
    bool loop = false;
    SpatialSettings spatial;

    /// Raised for each clip that begins, with its volume; also without a sound card.
    Event<const AudioClipPtr&, float> OnPlayed;

    /// Plays `clip` from its beginning.
    void Play();
    /// Plays another clip once, over whatever is playing.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    /// Stops `clip` and all one-shots.
    void Stop();
    bool IsPlaying() const;

private:
    friend class Audio;

    /// One clip that sounds: the main one, or a one-shot.
    struct Voice {
        AudioClipPtr clip;
        /// The sound card's voice; 0 when nothing can be heard.
        std::uint32_t id = 0;
        /// The output the voice belongs to; it is gone once the output is replaced.
        std::uint64_t generation = 0;
        float volumeScale = 1;
        /// The source's own clip, which loops with it; a one-shot never does.
        bool isMain = false;
        /// When it ends by the real clock, for when there is no sound card to ask.
        double silentEnd = 0;
    };

    void OnEnable() override;
    void OnDisable() override;

    Voice Begin(const AudioClipPtr& sound, float volumeScale, bool isMain);
    bool IsSounding(const Voice& voice) const;
    void Release(Voice& voice) const;
    /// Hands the fields to every voice and lets go of the one-shots that have ended.
    void Refresh();
    void Apply(const Voice& voice) const;

    std::optional<Voice> _main;
    std::vector<Voice> _oneShots;
};

/// The ears: positional sound is heard from this component's object, the one enabled last. With none enabled, the
/// main camera hears.
class AudioListener final : public Component {
public:
    /// Scales everything that is heard, 0..1.
    static void SetVolume(float volume);
    static float Volume() { return _volume; }

private:
    void OnEnable() override;
    void OnDisable() override;

    static inline float _volume = 1;
};

/// The master bus, with named levels in decibels that all apply to the whole mix. Every mixer reaches the one bus.
class AudioMixer {
public:
    /// -80 and below is silence.
    void SetDecibels(std::string_view parameter, float decibels);
    /// 0 for a parameter never set.
    float Decibels(std::string_view parameter) const;
};

} // namespace Engine
