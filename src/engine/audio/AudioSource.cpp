/*
 * Plays clips through voices borrowed from Audio: one main voice that may loop, and a list of
 * one-shots. Begin makes a voice, Apply copies the source's current fields to it, and Release
 * hands it back. A voice that got no id still counts as playing until the clock passes its clip's
 * length, so game logic runs the same without sound. Each voice remembers the output generation it
 * was made in, and its id is used only while that is still current.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

/// OpenAL plays nothing at a pitch of 0 or below.
constexpr float MinPitch = 0.01F;
/// A source that fires one-shots faster than they end cuts the oldest rather than take every voice.
constexpr std::size_t MaxOneShots = 16;
/// At least this far, so that a sound at the listener's own position does not blow up.
constexpr float MinDistance = 0.01F;

/// The radius of a ball that fills `spread` degrees of the view from `distance` away; past 180 it grows around the
/// listener, who hears it from all sides at 360.
float SpreadRadius(float spread, float distance) {
    const float degrees = std::clamp(spread, 0.0F, 360.0F);
    // From 10 units away, a spread of 60 gives a radius of 5. Both formulas give the distance
    // itself at 180, so there is no jump, and 360 gives twice the distance.
    return degrees <= 180 ? distance * std::sin(glm::radians(degrees / 2)) : distance * degrees / 180;
}

} // namespace

AudioClip::AudioClip(std::vector<float> samples, int sampleRate)
    : _samples(std::move(samples)), _sampleRate(sampleRate) {
    if (sampleRate <= 0)
        throw std::invalid_argument(fmt::format("An audio clip needs a positive sample rate, not {}", sampleRate));
    // The conversion to 16 bits relies on this range; NaN and infinities become silence.
    for (float& sample : _samples)
        sample = std::isfinite(sample) ? std::clamp(sample, -1.0F, 1.0F) : 0;
}

float AudioClip::Length() const {
    // The constructor refuses a rate of 0 or below, so this never divides by zero; 24000 samples
    // at 48000 last half a second.
    return float(_samples.size()) / float(_sampleRate);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("The audio source on '{}' cannot play while it is switched off", Object().Name());
        return;
    }
    if (!clip) {
        Log::Warning("The audio source on '{}' has no clip to play", Object().Name());
        return;
    }
    // Keeps the clip that was started for the event, even if the field changes meanwhile.
    const AudioClipPtr played = clip;
    if (_main)
        Release(*_main);
    _main = Begin(played, 1, true);
    OnPlayed.Raise(played, volume);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("The audio source on '{}' cannot play a one-shot while it is switched off", Object().Name());
        return;
    }
    if (!oneShot) {
        Log::Warning("The audio source on '{}' was given no clip to play once", Object().Name());
        return;
    }
    // A copy on purpose: the caller may have passed a clip that only a voice dropped below keeps alive.
    const AudioClipPtr played = oneShot; // NOLINT(performance-unnecessary-copy-initialization)
    // Clears out ended one-shots first, so the limit counts only those still sounding. With 16 of
    // them sounding, the next one cuts the front entry, which is the oldest.
    Refresh();
    if (_oneShots.size() >= MaxOneShots) {
        Release(_oneShots.front());
        _oneShots.erase(_oneShots.begin());
    }
    _oneShots.push_back(Begin(played, volumeScale, false));
    OnPlayed.Raise(played, volume * volumeScale);
}

void AudioSource::Stop() {
    if (_main)
        Release(*_main);
    for (Voice& voice : _oneShots)
        Release(voice);
    _main.reset();
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    return (_main && IsSounding(*_main)) ||
           std::any_of(_oneShots.begin(), _oneShots.end(), [this](const Voice& voice) { return IsSounding(voice); });
}

void AudioSource::OnEnable() {
    Audio::Get()._sources.emplace_back(this);
}

void AudioSource::OnDisable() {
    // Returns the voices to the pool while the source is going; once off the list, Step no longer
    // refreshes it.
    Stop();
    std::erase_if(Audio::Get()._sources, [this](const Handle<AudioSource>& source) { return source == this; });
}

AudioSource::Voice AudioSource::Begin(const AudioClipPtr& sound, float volumeScale, bool isMain) {
    Audio& audio = Audio::Get();
    const bool loops = isMain && loop;
    // The silent end follows real time and the pitch at the start: a 2 second clip at pitch 2 ends
    // after 1 second. A looping main sound never ends by itself.
    Voice voice{.clip = sound,
                .volumeScale = volumeScale,
                .isMain = isMain,
                .silentEnd = loops ? std::numeric_limits<double>::infinity()
                                   : Time::RealNow() + sound->Length() / std::max(pitch, MinPitch)};
    const std::uint32_t buffer = audio.BufferOf(sound);
    voice.generation = audio._generation;
    if (buffer == 0)
        return voice;
    voice.id = audio.AcquireVoice();
    if (voice.id == 0)
        return voice;
    alSourcei(voice.id, AL_BUFFER, ALint(buffer));
    // Applied before playing, because a pooled voice still carries the settings of its last user.
    Apply(voice);
    alSourcePlay(voice.id);
    return voice;
}

bool AudioSource::IsSounding(const Voice& voice) const {
    // The output was replaced since, so the id may now belong to another source's voice and must
    // not be queried.
    if (voice.generation != Audio::Get()._generation)
        return false;
    if (voice.id == 0)
        return Time::RealNow() < voice.silentEnd;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_INITIAL;
}

void AudioSource::Release(Voice& voice) const {
    // An id from an earlier output must not enter the current pool, where it could be handed out
    // twice. Zeroing it below makes a second Release harmless.
    if (voice.id != 0 && voice.generation == Audio::Get()._generation)
        Audio::Get().ReleaseVoice(voice.id);
    voice.id = 0;
    voice.silentEnd = 0;
}

// Runs once a frame from Step, and before each one-shot. Ended voices go back first; the rest then
// take the current fields, so changes to volume, pitch or position are heard while a sound plays.
void AudioSource::Refresh() {
    std::erase_if(_oneShots, [this](Voice& voice) {
        if (IsSounding(voice))
            return false;
        Release(voice);
        return true;
    });
    if (_main && !IsSounding(*_main)) {
        Release(*_main);
        _main.reset();
    }
    if (_main)
        Apply(*_main);
    for (const Voice& voice : _oneShots)
        Apply(voice);
}

void AudioSource::Apply(const Voice& voice) const {
    const Audio& audio = Audio::Get();
    if (voice.id == 0 || voice.generation != audio._generation)
        return;
    const ALuint id = voice.id;
    // Only the source's own volume is capped at 1. The scale may exceed it, so 0.5 scaled by 1.5
    // asks for 0.75, while a negative scale is silent.
    alSourcef(id, AL_GAIN, Clamp01(volume) * std::max(voice.volumeScale, 0.0F));
    alSourcef(id, AL_PITCH, std::max(pitch, MinPitch));
    alSourcei(id, AL_LOOPING, voice.isMain && loop ? AL_TRUE : AL_FALSE);

    const float blend = Clamp01(spatial.blend);
    if (blend <= 0) {
        // Placed on the listener with no rolloff, the sound is equally loud wherever the object
        // is. The radius is reset too, as an earlier positional use may have set it.
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(id, AL_POSITION, 0, 0, 0);
        alSourcef(id, AL_ROLLOFF_FACTOR, 0);
        if (audio._hasSourceRadius)
            alSourcef(id, AL_SOURCE_RADIUS, 0);
        return;
    }
    // A part-positional sound fades with distance only that part of the way.
    const Vec3 position = Object().Position();
    const float minDistance = std::max(spatial.minDistance, MinDistance);
    const Vec3 alPosition = Audio::ToOpenAl(position);
    alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(id, AL_POSITION, alPosition.x, alPosition.y, alPosition.z);
    alSourcei(id, AL_DISTANCE_MODEL,
              spatial.rolloff == Rolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
    alSourcef(id, AL_REFERENCE_DISTANCE, minDistance);
    // A maximum below the minimum is raised to it, which keeps the clamped distance range valid.
    alSourcef(id, AL_MAX_DISTANCE, std::max(spatial.maxDistance, minDistance));
    // With inverse rolloff and a minimum of 1, a sound 3 away has a gain of 1/3 at blend 1, but
    // 1/(1 + 0.5 * 2) = 0.5 at blend 0.5.
    alSourcef(id, AL_ROLLOFF_FACTOR, blend);
    if (audio._hasSourceRadius)
        alSourcef(id, AL_SOURCE_RADIUS, SpreadRadius(spatial.spread, glm::distance(position, audio._ears)));
}

void AudioListener::SetVolume(float volume) {
    _volume = Clamp01(volume);
    // With no card open the volume is only stored; PlaceListener reads it once there is one.
    if (Audio::Exists() && Audio::Get().HasCard())
        Audio::Get().PlaceListener();
}

void AudioListener::OnEnable() {
    // Joining at the end makes this the listener that hears; when it is disabled, the one enabled
    // before it takes over again.
    Audio::Get()._listeners.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase_if(Audio::Get()._listeners, [this](const Handle<AudioListener>& listener) { return listener == this; });
}

// The levels live in Audio, not in the mixer, so two mixers that set the same parameter name share
// one value.
void AudioMixer::SetDecibels(std::string_view parameter, float decibels) {
    Audio::Get().SetDecibels(parameter, decibels);
}

float AudioMixer::Decibels(std::string_view parameter) const {
    return Audio::Get().Decibels(parameter);
}

} // namespace Engine
