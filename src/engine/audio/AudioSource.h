#pragma once

#include "engine/scene/SceneObject.h"

#include <memory>
#include <vector>

namespace Engine {

/// A mono sound. It can be made on any thread and without a sound card.
class AudioClip {
public:
    /// `samples` lie in -1..1.
    AudioClip(std::vector<float> samples, int sampleRate);

    /// In seconds.
    float Length() const;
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
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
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
};

/// The ears: positional sound is heard from this component's object.
class AudioListener final : public Component {
public:
    /// Scales everything that is heard, 0..1.
    static void SetVolume(float volume);
    static float Volume();
};

/// The master bus, with named levels in decibels that all apply to the whole mix.
class AudioMixer {
public:
    void SetDecibels(std::string_view parameter, float decibels);
    float Decibels(std::string_view parameter) const;
};

} // namespace Engine
